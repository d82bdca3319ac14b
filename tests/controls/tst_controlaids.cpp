// The tooltips made from the program-wide table, and the anchoring list.
#include "controls/anchorlist.h"
#include "controls/ccreatetooltips.h"
#include "controls/tooltiptable.h"
#include "platform/widgets/dialogtemplate.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>
#include <QWidget>
#include <QtTest>

namespace {

// A dialog holding a button for every control id of the table, plus the
// main window's Create button (1116), which has no tip.
struct TableDialog
{
    TableDialog()
    {
        // 1116 is added by hand because it is not in the table. It lets the tests check that a
        // control without a row gets no tip.
        QList<int> ids = {1116};
        for (const ToolTipEntry &entry : g_ToolTipTable)
            ids.append(entry.controlId);
        for (int id : ids) {
            auto *button = new QPushButton(QString::number(id), &dialog);
            SetDlgCtrlID(button, id);
        }
    }
    QWidget dialog;
};

} // namespace

class TestControlAids : public QObject
{
    Q_OBJECT

private slots:
    void eachDialogGetsItsRows_data()
    {
        QTest::addColumn<int>("dialogId");
        QTest::addColumn<QList<int>>("controlIds");
        // The expected ids follow the table's order, not numeric order: 1117 and 1118 come before
        // 1112. Tip index i must match entry i.
        QTest::newRow("main window") << 101 << QList<int>{1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108,
                                                          1109, 1110, 1117, 1118, 1112, 1113, 1114, 1115};
        QTest::newRow("options") << 202 << QList<int>{1800, 1801, 1802, 1803, 1804, 1805, 1806};
        QTest::newRow("text") << 204 << QList<int>{1900, 1901, 1902, 1903, 1904, 1905, 1915, 1916, 1917, 1918};
        QTest::newRow("any other") << 206 << QList<int>{};
    }
    void eachDialogGetsItsRows()
    {
        QFETCH(int, dialogId);
        QFETCH(QList<int>, controlIds);
        TableDialog d;
        CCreateToolTips tips;
        tips.CreateForDialog(dialogId, &d.dialog);
        // Dialog 206 has no rows, so no tips are made for it.
        QCOMPARE(tips.TipCount(), int(controlIds.size()));
        for (int i = 0; i < tips.TipCount(); ++i) {
            QCOMPARE(tips.ControlId(i), controlIds[i]);
            QCOMPARE(tips.Tip(i)->Tool(), GetDlgItem(&d.dialog, controlIds[i]));
            QVERIFY(!GetDlgItem(&d.dialog, controlIds[i])->toolTip().isEmpty());
        }
        // The extra button has no row for any dialog, so its tooltip stays empty.
        QVERIFY(GetDlgItem(&d.dialog, 1116)->toolTip().isEmpty());
    }

    void tableTextsStandAsWritten()
    {
        // Compares the eighth entry with the exact text expected, character for character.
        QCOMPARE(QString::fromUtf8(g_ToolTipTable[7].text),
                 QStringLiteral("...or, cick here to Browse for an Audio File"));
    }

    void missingControlKeepsItsPlace()
    {
        QWidget dialog; // no controls at all
        CCreateToolTips tips;
        tips.CreateForDialog(202, &dialog);
        // All seven rows for dialog 202 still get a tip even though no control exists. The tool is
        // null, so indices stay lined up with the table.
        QCOMPARE(tips.TipCount(), 7);
        QCOMPARE(tips.Tip(0)->Tool(), nullptr);
    }

    void updateTipText()
    {
        TableDialog d;
        CCreateToolTips tips;
        tips.CreateForDialog(101, &d.dialog);
        // Counting 1101 to 1105 as indices 0 to 4, the control sits at index 4.
        QCOMPARE(tips.ControlId(4), 1105);
        tips.UpdateTipText(QStringLiteral("Clear the picture, which is set to:\n/a/b.png"), 1105, &d.dialog);
        QCOMPARE(GetDlgItem(&d.dialog, 1105)->toolTip(),
                 QStringLiteral("Clear the picture, which is set to:\n/a/b.png"));
        // The new text must reach both the widget's own tooltip and the tip object.
        QCOMPARE(tips.Tip(4)->Text(), QStringLiteral("Clear the picture, which is set to:\n/a/b.png"));
        // A control without a tip is left alone.
        tips.UpdateTipText(QStringLiteral("nothing"), 1116, &d.dialog);
        QVERIFY(GetDlgItem(&d.dialog, 1116)->toolTip().isEmpty());
    }

    void tipBreaksAndWraps()
    {
        const QFontMetrics metrics(QToolTip::font());
        // Lines that already fit, blank line included, come back unchanged.
        QCOMPARE(WrapTipText(QStringLiteral("Play\n\nRight-click"), metrics, kToolTipMaxWidth),
                 QStringLiteral("Play\n\nRight-click"));
        QString longText;
        while (metrics.horizontalAdvance(longText) < 2500)
            longText += QStringLiteral("word ");
        // Words are added until the text is at least 2500 pixels wide. Then a 400-character word
        // wider than kToolTipMaxWidth is appended, so wrapping must also split inside a word.
        longText += QString(400, u'x'); // one word wider than the tip
        const QStringList lines = WrapTipText(longText, metrics, kToolTipMaxWidth).split(u'\n');
        QVERIFY(lines.size() >= 3);
        for (const QString &line : lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= kToolTipMaxWidth, qPrintable(line));
        // With spaces removed, the joined lines must equal the input without spaces. Only the
        // spaces at line breaks may be lost; no other character may be dropped.
        QCOMPARE(lines.join(QString()).remove(u' '), QString(longText).remove(u' '));
    }

    void tipShowsWhenTheMouseRests()
    {
        TableDialog d;
        d.dialog.show();
        CCreateToolTips tips;
        tips.CreateForDialog(101, &d.dialog);
        QWidget *play = GetDlgItem(&d.dialog, 1112);
        // A ToolTip help event is what Qt sends when the mouse rests over a widget. Sending it
        // directly stands in for hovering over control 1112.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), play->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(play, &help);
        // QTRY_VERIFY polls until the tip is visible or a timeout passes, rather than checking
        // only once.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(),
                 QStringLiteral("Play/Preview the currently chosen Audio File\n\nRight-click for more options..."));
        // Hides the tip so it does not stay up for a later test.
        QToolTip::hideText();
    }

    void anchorMoves_data()
    {
        QTest::addColumn<float>("factor");
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("offset");
        QTest::newRow("whole, left") << 1.0f << -25 << -25;
        // 0.5 times 3 is 1.5, cut to 1. The child moves from (40,60) to (41,61).
        QTest::newRow("half of 3") << 0.5f << 3 << 1;
        // Toward zero, not toward minus infinity.
        QTest::newRow("half of -3") << 0.5f << -3 << -1;
        QTest::newRow("none") << 0.0f << 400 << 0;
        QTest::newRow("back home") << 1.0f << 0 << 0;
    }
    void anchorMoves()
    {
        QFETCH(float, factor);
        QFETCH(int, distance);
        QFETCH(int, offset);
        QWidget parent;
        auto *child = new QWidget(&parent);
        child->setGeometry(40, 60, 10, 10);
        AnchorList list;
        list.Add(child, factor, factor);
        list.Apply(distance, distance);
        QCOMPARE(child->pos(), QPoint(40 + offset, 60 + offset));
        // Anchoring only moves the child; its size stays the same.
        QCOMPARE(child->size(), QSize(10, 10));
        // Always from the place recorded when added.
        list.Apply(distance, distance);
        QCOMPARE(child->pos(), QPoint(40 + offset, 60 + offset));
        child->move(0, 0);
        list.Apply(distance, distance);
        // The child was moved to (0,0) by hand, yet Apply puts it back at the recorded (40,60)
        // plus the offset.
        QCOMPARE(child->pos(), QPoint(40 + offset, 60 + offset));
    }

    void anchorAxesAreApart()
    {
        QWidget parent;
        auto *child = new QWidget(&parent);
        child->move(5, 7);
        AnchorList list;
        list.Add(child, 1.0f, 0.0f);
        list.Apply(10, 10);
        // Only the x factor is 1. With a shift of 10, x goes from 5 to 15 and y stays at 7.
        QCOMPARE(child->pos(), QPoint(15, 7));
        AnchorList empty;
        empty.Apply(10, 10);
        QCOMPARE(empty.count, 0);
    }

    void fullAnchorListKeepsWhatItHas()
    {
        QWidget parent;
        AnchorList list;
        for (int i = 0; i < AnchorList::kCapacity + 5; ++i)
            list.Add(new QWidget(&parent), 1.0f, 1.0f);
        QCOMPARE(list.count, AnchorList::kCapacity);
    }
};

QTEST_MAIN(TestControlAids)
#include "tst_controlaids.moc"

// The colour swatch button, driven through the real colour dialog, and the
// combo box whose list widens to its widest item.
#include "controls/ccustomcolorbutton.h"
#include "controls/ccustomcombobox.h"
#include "controls/colorref.h"
#include "tests/editcontrols/recordingparent.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Runs act on the colour dialog once it is on screen, from inside its loop.
void whenColourDialogOpens(std::function<void(QColorDialog *)> act)
{
    // A zero-delay timer runs the search from the event loop, which keeps turning while the modal
    // dialog is open. Until a visible QColorDialog is among the top-level widgets, the lambda
    // posts itself again. act runs once, on the first visible dialog found.
    QTimer::singleShot(0, [act] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QColorDialog *>(w);
            if (dialog && dialog->isVisible()) {
                act(dialog);
                return;
            }
        }
        whenColourDialogOpens(act);
    });
}

// Clicks the requested standard button in the dialog's first QDialogButtonBox child.
void press(QColorDialog *dialog, QDialogButtonBox::StandardButton which)
{
    QPushButton *button = dialog->findChild<QDialogButtonBox *>()->button(which);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Found by its label containing "Custom", so it relies on the toolkit's untranslated text. Returns
// nullptr when no button matches.
QPushButton *addCustomButton(QColorDialog *dialog)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text().contains(QLatin1String("Custom")))
            return button;
    return nullptr;
}

// Returns false at the first pixel that differs, and true for an empty image.
bool allPixels(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}

struct ComboFixture
{
    // The combo is only 120 wide, so a long item needs a list wider than the box. The 400-wide
    // parent leaves room for it.
    ComboFixture()
    {
        combo = new CCustomComboBox(&parent);
        combo->setGeometry(10, 10, 120, 24);
        parent.resize(400, 200);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
    }
    // Alt+Down opens the list. Returns the popup window's width, or -1 if the view is not visible
    // within qWaitFor's default wait. Closes the list afterwards so the next call opens it afresh.
    int dropDown()
    {
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        if (!QTest::qWaitFor([this] { return combo->view()->isVisible(); }))
            return -1;
        const int width = combo->view()->window()->width();
        combo->hidePopup();
        return width;
    }
    // Recomputes the width the combo should ask for from the same inputs: each item's advance in
    // the combo's font, the style's scroll bar extent, and the advance of "0".
    int expectedFor(const QStringList &items) const
    {
        const QFontMetrics metrics(combo->font());
        QList<int> widths;
        for (const QString &item : items)
            widths.append(metrics.horizontalAdvance(item));
        return DroppedWidthFor(widths, combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo),
                               metrics.horizontalAdvance(QStringLiteral("0")));
    }
    QWidget parent;
    CCustomComboBox *combo;
};

} // namespace

class TestColorCombo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The colour dialog's custom colours live in the toolkit's own
        // settings; keep the user's out of these runs.
        QVERIFY(config.isValid());
        // Set before any dialog opens. The directory is a member, so it exists for the whole run
        // and is removed with the test object.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    }

    void showsOnlyItsColour()
    {
        QWidget parent;
        auto *button = new CCustomColorButton(&parent);
        button->setText(QStringLiteral("C"));
        button->resize(40, 20);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // A new button holds COLORREF 0 and paints every pixel black; its text leaves no mark.
        QCOMPARE(button->GetColor(), COLORREF(0));
        QVERIFY(allPixels(button->grab().toImage(), Qt::black));
        button->SetColor(RGB(255, 0, 0));
        QVERIFY(allPixels(button->grab().toImage(), Qt::red));
        // Focus and press draw nothing of their own.
        button->setFocus();
        QTest::mousePress(button, Qt::LeftButton);
        QVERIFY(allPixels(button->grab().toImage(), Qt::red));
        // Lifts the press without a release, since a release would click and open the colour
        // dialog with nothing queued to close it.
        button->setDown(false);
        QVERIFY(!button->accessibleName().isEmpty());
    }

    // "The same colour again" picks nothing, so OK returns the offered colour, yet
    // UWM_COLOR_CHANGED is still announced. Cancel keeps the old colour and announces nothing.
    void dialogChoiceIsStoredAndAnnounced_data()
    {
        QTest::addColumn<QColor>("picked"); // invalid: the colour is left as it is
        QTest::addColumn<bool>("ok");
        QTest::addColumn<COLORREF>("stored");
        QTest::newRow("a new colour") << QColor(0, 0, 255) << true << RGB(0, 0, 255);
        QTest::newRow("the same colour again") << QColor() << true << RGB(10, 200, 30);
        QTest::newRow("cancelled") << QColor(0, 0, 255) << false << RGB(10, 200, 30);
    }
    void dialogChoiceIsStoredAndAnnounced()
    {
        QFETCH(QColor, picked);
        QFETCH(bool, ok);
        QFETCH(COLORREF, stored);
        RecordingParent parent;
        auto *button = new CCustomColorButton(&parent);
        button->resize(40, 20);
        button->SetColor(RGB(10, 200, 30));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));

        QColor offered;
        // Queued before the click because the click returns only after the dialog it opens has
        // closed. Otherwise offered would still be invalid at the checks below.
        whenColourDialogOpens([&](QColorDialog *dialog) {
            offered = dialog->currentColor();
            if (picked.isValid())
                dialog->setCurrentColor(picked);
            press(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        });
        QTest::mouseClick(button, Qt::LeftButton);

        QCOMPARE(offered, QColor(10, 200, 30));
        QCOMPARE(button->GetColor(), stored);
        QCOMPARE(button->grab().toImage().pixelColor(20, 10), ColorRefToQColor(stored));
        // The announcement carries 0 in both wParam and lParam.
        const QList<RecordingParent::Received> announced = {{UWM_COLOR_CHANGED, 0, 0}};
        QCOMPARE(parent.received, ok ? announced : QList<RecordingParent::Received>{});
    }

    // The first button's dialog adds a custom colour and is cancelled. The second button's dialog
    // must then list that colour among QColorDialog's custom colours, whose slot count is 16.
    void customColoursAreSharedForTheRun()
    {
        QWidget parent;
        auto *text = new CCustomColorButton(&parent);
        auto *shadow = new CCustomColorButton(&parent);
        shadow->move(0, 30);
        parent.show();
        const QColor defined(12, 34, 56);
        whenColourDialogOpens([&](QColorDialog *dialog) {
            dialog->setCurrentColor(defined);
            // Stores the dialog's current colour in a custom slot; cancelling afterwards does not
            // take it back.
            QTest::mouseClick(addCustomButton(dialog), Qt::LeftButton);
            press(dialog, QDialogButtonBox::Cancel);
        });
        QTest::mouseClick(text, Qt::LeftButton);

        bool offered = false;
        whenColourDialogOpens([&](QColorDialog *dialog) {
            for (int i = 0; i < QColorDialog::customCount(); ++i)
                offered = offered || QColorDialog::customColor(i) == defined;
            press(dialog, QDialogButtonBox::Cancel);
        });
        QTest::mouseClick(shadow, Qt::LeftButton);
        QCOMPARE(QColorDialog::customCount(), 16);
        QVERIFY(offered);
    }

    // With a scroll bar extent of 17 and a "0" advance of 7, the width is the widest item + 17 +
    // 7; for example 300 + 17 + 7 = 324. With no items only the 7 remains, so the extent is added
    // only when there is an item.
    void droppedWidthSum_data()
    {
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<int>("width");
        QTest::newRow("one 300-pixel item") << QList<int>{300} << 300 + 17 + 7;
        QTest::newRow("the widest counts") << QList<int>{120, 300, 250} << 324;
        QTest::newRow("no items: the width of 0 alone") << QList<int>{} << 7;
    }
    void droppedWidthSum()
    {
        QFETCH(QList<int>, items);
        QFETCH(int, width);
        QCOMPARE(DroppedWidthFor(items, 17, 7), width);
    }

    // The request is set when the list drops down and exceeds the box's 120 pixels. The shown
    // popup may be wider still, and GetDroppedWidth reports the request once it is wider than the
    // box.
    void listWidensToItsWidestItem()
    {
        ComboFixture f;
        const QStringList items = {QStringLiteral("Sans"), QStringLiteral("A font with a name far wider than its box")};
        f.combo->addItems(items);
        const int shown = f.dropDown();
        QCOMPARE(f.combo->RequestedDroppedWidth(), f.expectedFor(items));
        QVERIFY(f.combo->RequestedDroppedWidth() > f.combo->width());
        QVERIFY2(shown >= f.combo->RequestedDroppedWidth(), qPrintable(QString::number(shown)));
        QCOMPARE(f.combo->GetDroppedWidth(), f.combo->RequestedDroppedWidth());
        QVERIFY(!f.combo->accessibleName().isEmpty());
    }

    void listIsNeverNarrowerThanTheBox()
    {
        ComboFixture f;
        // An empty box asks for the width of "0" alone and keeps its own.
        QTest::keyClick(f.combo, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(f.combo->RequestedDroppedWidth(), f.expectedFor({}));
        // Since the request for an empty box is smaller than the box, the dropped width is the
        // larger of the two.
        QCOMPARE(f.combo->GetDroppedWidth(), f.combo->width());
        f.combo->addItem(QStringLiteral("A"));
        QVERIFY(f.dropDown() >= f.combo->width());
    }

    // The request is recomputed only at a drop-down, not when items are added, so it stays the
    // same until the next one.
    void itemsAddedLaterCountAtTheNextDropDown()
    {
        ComboFixture f;
        f.combo->addItem(QStringLiteral("Sans"));
        f.dropDown();
        const int before = f.combo->RequestedDroppedWidth();
        f.combo->addItem(QStringLiteral("A much longer name added afterwards"));
        QCOMPARE(f.combo->RequestedDroppedWidth(), before);
        f.dropDown();
        QVERIFY(f.combo->RequestedDroppedWidth() > before);
    }

private:
    QTemporaryDir config;
};

QTEST_MAIN(TestColorCombo)
#include "tst_colorcombo.moc"

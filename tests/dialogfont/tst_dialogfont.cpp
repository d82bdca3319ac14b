/*
 * Tests how dialog templates become Qt widgets and how the dialog font then sizes and places them.
 * DialogFontHeight turns a point size and a dpi into a negative pixel height, and
 * BuildDialogFromTemplate creates the controls. ApplyDialogFont then picks the font, derives the
 * unitX and unitY cell sizes, and sets each existing control's geometry from its template item in
 * dialog units. RestoreDialogFont puts back the fonts saved in DialogFontState. Some cases use the
 * program's build progress template; others register their own under ids 9001, 9002 and 9004, and
 * exact pixel checks run only when the font resolves to DejaVu Sans.
 */
#include "platform/widgets/dialogfont.h"
#include "platform/widgets/dialogtemplate.h"
#include "platform/widgets/elidedlabel.h"
#include "resources/resourceids.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {

// The progress window laid out as its dialog does it.
struct LaidOutProgress
{
    LaidOutProgress()
    {
        // Build comes first, then the font: ApplyDialogFont places controls that already exist and
        // creates none.
        BuildDialogFromTemplate(&dialog, *FindDialogTemplate(IDD_BUILD_PROGRESS));
        ApplyDialogFont(&state, nullptr, &dialog, IDD_BUILD_PROGRESS, 96.0);
    }
    QDialog dialog;
    DialogFontState state;
};

// The exact rectangles were measured with this family only; on other desktops only the checks that
// hold for any font run.
bool isTheMeasuredFont(const QFont &font)
{
    return QFontInfo(font).family() == QLatin1String("DejaVu Sans");
}

// A template of our own, so the cases do not hang on the program's ones.
DialogTemplate testTemplate(int id, quint32 style, int pointSize, const QString &typeface)
{
    DialogTemplate t{id, QStringLiteral("Test"), style, 0, 200, 100, false, pointSize, 700, false, typeface, {}};
    // Both statics carry id -1, so only their order tells them apart; ids 10 and 11 are the ones
    // the hand-built dialog in runTimeControlsArePassedOverAndStaticsMatchInOrder uses.
    t.items = {
        {10, QStringLiteral("button"), QStringLiteral("OK"), 0, 4, 4, 50, 14},
        {-1, QStringLiteral("static"), QStringLiteral("First"), 0, 4, 24, 60, 8},
        {-1, QStringLiteral("static"), QStringLiteral("Second"), 0, 4, 36, 80, 8},
        {11, QStringLiteral("edit"), QString(), 0, 70, 24, 100, 12},
    };
    return t;
}

} // namespace

class TestDialogFont : public QObject
{
    Q_OBJECT

private slots:
    void fontHeight_data();
    void fontHeight();
    void progressTemplateBuildsItsControls();
    void progressTemplateIsLaidOutAt96Dpi_data();
    void progressTemplateIsLaidOutAt96Dpi();
    void progressLayoutHoldsWithAnyFont();
    void templateWithoutFontGetsTheStandInAt8Points();
    void runTimeControlsArePassedOverAndStaticsMatchInOrder();
    void missingControlEndsTheLayout();
    void comboBoxIsAsTallAsItsField();
    void restoreGivesTheOldFontBackOnce();
};

void TestDialogFont::fontHeight_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("height");
    // The height is the rounded pixel size, negated: 8 × 96 / 72 ≈ 10.67 gives -11, 9 pt gives
    // exactly -12, and 8 × 120 / 72 ≈ 13.33 gives -13.
    QTest::newRow("8 pt at 96 dpi") << 8 << 96.0 << -11;
    // 0xFFF8 read as a signed 16-bit value is -8, so it must give the same height as -8 and as 8.
    QTest::newRow("stored as a negative 16-bit value") << 0xFFF8 << 96.0 << -11;
    QTest::newRow("negative") << -8 << 96.0 << -11;
    QTest::newRow("9 pt") << 9 << 96.0 << -12;
    QTest::newRow("8 pt at 120 dpi") << 8 << 120.0 << -13;
}

void TestDialogFont::fontHeight()
{
    QFETCH(int, pointSize);
    QFETCH(double, dpi);
    QFETCH(int, height);
    QCOMPARE(DialogFontHeight(pointSize, dpi), height);
}

void TestDialogFont::progressTemplateBuildsItsControls()
{
    const DialogTemplate *t = FindDialogTemplate(IDD_BUILD_PROGRESS);
    QVERIFY(t);
    QDialog dialog;
    BuildDialogFromTemplate(&dialog, *t);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vidoreel Build Progress"));

    const QList<QWidget *> controls = DialogChildControls(&dialog);
    // Controls come back in template order, and that order is what ties each one to its item.
    QCOMPARE(controls.size(), 7);
    const QList<int> ids = {IDC_BUILD_CANCEL, IDC_BUILD_PROGRESS, IDC_STATIC,       IDC_BUILD_OUTPUT,
                            IDC_STATIC,       IDC_BUILD_SIZE,     IDC_BUILD_PERCENT};
    for (int i = 0; i < ids.size(); ++i)
        QCOMPARE(GetDlgCtrlID(controls[i]), ids[i]);

    auto *cancel = qobject_cast<QPushButton *>(GetDlgItem(&dialog, IDC_BUILD_CANCEL));
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QVERIFY(qobject_cast<QProgressBar *>(GetDlgItem(&dialog, IDC_BUILD_PROGRESS)));
    auto *building = qobject_cast<QLabel *>(controls[2]);
    QCOMPARE(building->text(), QStringLiteral("Building:"));
    QVERIFY(building->alignment() & Qt::AlignRight);
    QVERIFY(qobject_cast<ElidedLabel *>(GetDlgItem(&dialog, IDC_BUILD_OUTPUT)));
    auto *percent = qobject_cast<QLabel *>(GetDlgItem(&dialog, IDC_BUILD_PERCENT));
    QCOMPARE(percent->text(), QStringLiteral("0 %"));
    QVERIFY(percent->alignment() & Qt::AlignHCenter);
    // An unknown id yields no widget, and the dialog itself carries id 0.
    QCOMPARE(GetDlgItem(&dialog, 4242), nullptr);
    QCOMPARE(GetDlgCtrlID(&dialog), 0);
}

void TestDialogFont::progressTemplateIsLaidOutAt96Dpi_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("rect");
    // Measured with the desktop's sans-serif, DejaVu Sans, at 11 pixels: 7 by 13 pixels a unit.
    QTest::newRow("Cancel") << 0 << QRect(298, 112, 88, 23);
    QTest::newRow("progress bar") << 1 << QRect(14, 55, 655, 23);
    QTest::newRow("Building:") << 2 << QRect(30, 13, 49, 13);
    QTest::newRow("output path") << 3 << QRect(84, 13, 588, 13);
    QTest::newRow("Video Size:") << 4 << QRect(16, 29, 63, 13);
    QTest::newRow("video size") << 5 << QRect(84, 29, 588, 13);
    QTest::newRow("percent") << 6 << QRect(12, 86, 660, 13);
}

void TestDialogFont::progressTemplateIsLaidOutAt96Dpi()
{
    QFETCH(int, index);
    QFETCH(QRect, rect);
    LaidOutProgress laid;
    // At 96 dpi the 8-point template font gives height -11, which makes the new font 11 pixels
    // tall.
    QCOMPARE(laid.state.fontHeight, -11);
    QVERIFY(laid.state.newFont);
    QCOMPARE(laid.state.newFont->pixelSize(), 11);
    // Compared with whatever Sans resolves to, so this check holds on any desktop.
    QCOMPARE(QFontInfo(*laid.state.newFont).family(), QFontInfo(QFont(QStringLiteral("Sans"))).family());
    QWidget *control = DialogChildControls(&laid.dialog).at(index);
    QCOMPARE(control->font().pixelSize(), 11);
    if (!isTheMeasuredFont(*laid.state.newFont))
        QSKIP("the numbers were measured with DejaVu Sans");
    // A vertical dialog unit is an eighth of unitY, so an item at y 24 lands at 24 × 13 / 8 = 39
    // pixels.
    QCOMPARE(laid.state.unitX, 7);
    QCOMPARE(laid.state.unitY, 13);
    QCOMPARE(laid.dialog.size(), QSize(686, 148));
    QCOMPARE(control->geometry(), rect);
}

void TestDialogFont::progressLayoutHoldsWithAnyFont()
{
    LaidOutProgress laid;
    // Checks that need no particular font: every control lies inside the dialog, and Cancel is
    // centred to within 2 pixels.
    const QRect inside(QPoint(0, 0), laid.dialog.size());
    for (QWidget *control : DialogChildControls(&laid.dialog))
        QVERIFY2(inside.contains(control->geometry()), qPrintable(control->objectName()));

    const QRect cancel = GetDlgItem(&laid.dialog, IDC_BUILD_CANCEL)->geometry();
    QVERIFY2(qAbs(cancel.center().x() - inside.center().x()) <= 2,
             qPrintable(QStringLiteral("%1 against %2").arg(cancel.center().x()).arg(inside.center().x())));

    // The right-aligned captions hold their words and end before the values start.
    const QList<QWidget *> controls = DialogChildControls(&laid.dialog);
    // Indexes 2 and 4 are the two right-aligned captions, each followed by the field that shows
    // its value.
    for (const int at : {2, 4}) {
        auto *caption = qobject_cast<QLabel *>(controls[at]);
        QVERIFY(caption);
        QVERIFY2(QFontMetrics(caption->font()).horizontalAdvance(caption->text()) <= caption->width(),
                 qPrintable(caption->text()));
        QVERIFY(caption->geometry().right() < controls[at + 1]->geometry().left());
    }
}

void TestDialogFont::templateWithoutFontGetsTheStandInAt8Points()
{
    // The font fields are ignored without DS_SETFONT: 8 pt Tahoma, weight 400.
    RegisterDialogTemplate(testTemplate(9001, WS_POPUP | WS_CAPTION, 20, QStringLiteral("Courier")));
    QDialog dialog;
    BuildDialogFromTemplate(&dialog, *FindDialogTemplate(9001));
    DialogFontState state;
    ApplyDialogFont(&state, nullptr, &dialog, 9001, 96.0);
    QCOMPARE(state.fontHeight, -11);
    QCOMPARE(state.newFont->pixelSize(), 11);
    QCOMPARE(state.newFont->weight(), QFont::Normal);
    // Despite the Courier name in the template, the family is whatever Sans resolves to.
    QCOMPARE(QFontInfo(*state.newFont).family(), QFontInfo(QFont(QStringLiteral("Sans"))).family());
}

void TestDialogFont::runTimeControlsArePassedOverAndStaticsMatchInOrder()
{
    const DialogTemplate t = testTemplate(9002, DS_SETFONT, 8, QStringLiteral("MS Shell Dlg"));
    RegisterDialogTemplate(t);
    QDialog dialog;
    // Controls made by hand rather than by BuildDialogFromTemplate, with a run-time control
    // slipped in between the template's ones.
    QWidget *ok = new QPushButton(&dialog);
    SetDlgCtrlID(ok, 10);
    QWidget *runTime = new QLabel(&dialog); // made by the program between template controls
    SetDlgCtrlID(runTime, 99);
    // A known rectangle shows whether the layout touched this control.
    runTime->setGeometry(1, 2, 3, 4);
    QWidget *first = new QLabel(&dialog);
    SetDlgCtrlID(first, -1);
    QWidget *second = new QLabel(&dialog);
    SetDlgCtrlID(second, -1);
    QWidget *edit = new QWidget(&dialog);
    SetDlgCtrlID(edit, 11);

    DialogFontState state;
    ApplyDialogFont(&state, nullptr, &dialog, 9002, 96.0);
    // Id 99 has no template item, so the walk passes over it and leaves its geometry alone.
    QCOMPARE(runTime->geometry(), QRect(1, 2, 3, 4));
    // Each control where its own item puts it: the two statics in template
    // order, the first 60 units wide at y 24, the second 80 wide at y 36.
    QCOMPARE(first->x(), ok->x());
    QCOMPARE(second->x(), ok->x());
    QVERIFY(ok->geometry().bottom() < first->y());
    QVERIFY(first->geometry().bottom() < second->y());
    QVERIFY(first->width() < second->width());
    QCOMPARE(edit->y(), first->y());
    QVERIFY(first->geometry().right() < edit->x());
    QCOMPARE(first->height(), second->height());
    QVERIFY(ok->height() > first->height());
}

void TestDialogFont::missingControlEndsTheLayout()
{
    LaidOutProgress intact;
    const QList<QWidget *> placed = DialogChildControls(&intact.dialog);
    QDialog dialog;
    BuildDialogFromTemplate(&dialog, *FindDialogTemplate(IDD_BUILD_PROGRESS));
    // With the output path gone, the walk looks for that id, does not find it and stops there.
    delete GetDlgItem(&dialog, IDC_BUILD_OUTPUT);
    // Geometry is taken before the font is applied, to show later that the rest was left
    // untouched.
    const QList<QWidget *> before = DialogChildControls(&dialog);
    QList<QRect> beforeRects;
    for (QWidget *control : before)
        beforeRects.append(control->geometry());

    DialogFontState state;
    ApplyDialogFont(&state, nullptr, &dialog, IDD_BUILD_PROGRESS, 96.0);
    const QList<QWidget *> controls = DialogChildControls(&dialog);
    // The items before the missing one are placed as in the intact dialog.
    QCOMPARE(controls[0]->geometry(), placed[0]->geometry());
    QCOMPARE(controls[1]->geometry(), placed[1]->geometry());
    QCOMPARE(controls[2]->geometry(), placed[2]->geometry());
    // "Video Size:" would match the next -1 item, but the walk ended at 2001:
    // it and the rest stay where they were.
    for (int i = 3; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), beforeRects[i]);
    // The unplaced "Video Size:" differs from where the intact layout puts it, so the loop above
    // would have caught a wrong placement.
    QVERIFY(controls[3]->geometry() != placed[4]->geometry());
}

void TestDialogFont::comboBoxIsAsTallAsItsField()
{
    DialogTemplate t = testTemplate(9004, DS_SETFONT, 8, QStringLiteral("MS Shell Dlg"));
    // As a drop-down list is laid out: its height takes in the list.
    t.items.append({12, QStringLiteral("combobox"), QString(), CBS_DROPDOWNLIST, 70, 40, 100, 120});
    RegisterDialogTemplate(t);
    QDialog dialog;
    BuildDialogFromTemplate(&dialog, t);
    DialogFontState state;
    ApplyDialogFont(&state, nullptr, &dialog, 9004, 96.0);
    auto *combo = qobject_cast<QComboBox *>(GetDlgItem(&dialog, 12));
    QVERIFY(combo);
    // The template's 120-unit height covers the dropped-down list; the field takes its size hint
    // instead.
    QCOMPARE(combo->height(), combo->sizeHint().height());
    QVERIFY(combo->height() < 2 * GetDlgItem(&dialog, 11)->height());
    // Rounded like the other controls: with unitY 13, 40 × 13 × 0.125 + 0.5 = 65.5, truncated to
    // 65.
    QCOMPARE(combo->y(), int(40 * state.unitY * 0.125 + 0.5));
}

void TestDialogFont::restoreGivesTheOldFontBackOnce()
{
    DialogFontState never;
    // Restoring a state that was never applied changes nothing and leaves no window recorded.
    RestoreDialogFont(&never);
    QVERIFY(!never.dialogWindow);

    QDialog dialog;
    BuildDialogFromTemplate(&dialog, *FindDialogTemplate(IDD_BUILD_PROGRESS));
    QFont old = dialog.font();
    old.setPointSize(old.pointSize() + 7); // tells the old font apart from the new one
    dialog.setFont(old);
    DialogFontState state;
    // ApplyDialogFont keeps the dialog's current font in state before replacing it.
    ApplyDialogFont(&state, nullptr, &dialog, IDD_BUILD_PROGRESS, 96.0);
    QWidget *percent = GetDlgItem(&dialog, IDC_BUILD_PERCENT);
    const QRect placed = percent->geometry();
    QCOMPARE(percent->font().pixelSize(), 11);

    RestoreDialogFont(&state);
    QCOMPARE(dialog.font(), old);
    QCOMPARE(percent->font(), old);
    // Restore puts the fonts back but keeps the geometry the layout gave.
    QCOMPARE(percent->geometry(), placed);
    QVERIFY(!state.newFont);
    QVERIFY(!state.dialogWindow);
    // templateId survives the restore, while the font and the window are cleared.
    QCOMPARE(state.templateId, IDD_BUILD_PROGRESS);

    percent->setFont(QFont(QStringLiteral("Sans"), 30));
    // A second restore finds no window recorded, so it leaves the later font change alone.
    RestoreDialogFont(&state);
    QCOMPARE(percent->font().pointSize(), 30);
}

QTEST_MAIN(TestDialogFont)
#include "tst_dialogfont.moc"

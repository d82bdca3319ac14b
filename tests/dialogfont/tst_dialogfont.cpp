#include "platform/widgets/dialogfont.h"
#include "platform/widgets/dialogtemplate.h"
#include "platform/widgets/elidedlabel.h"
#include "resources/resourceids.h"

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {

int px(int units, int unit, double perUnit)
{
    return int(units * unit * perUnit + 0.5);
}

QRect expectedRect(const DialogItemTemplate &item, const DialogFontState &state)
{
    return QRect(px(item.x, state.unitX, 0.25), px(item.y, state.unitY, 0.125), px(item.cx, state.unitX, 0.25),
                 px(item.cy, state.unitY, 0.125));
}

// A template of our own, so the cases do not hang on the program's ones.
DialogTemplate testTemplate(int id, quint32 style, int pointSize, const QString &typeface)
{
    DialogTemplate t{id, QStringLiteral("Test"), style, 0, 200, 100, false, pointSize, 700, false, typeface, {}};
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
    void progressTemplateIsLaidOutAt96Dpi();
    void templateWithoutFontGetsTheStandInAt8Points();
    void runTimeControlsArePassedOverAndStaticsMatchInOrder();
    void missingControlEndsTheLayout();
    void restoreGivesTheOldFontBackOnce();
};

void TestDialogFont::fontHeight_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("height");
    QTest::newRow("8 pt at 96 dpi") << 8 << 96.0 << -11;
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
    QCOMPARE(controls.size(), 7);
    const QList<int> ids = {IDC_BUILD_CANCEL, IDC_BUILD_PROGRESS, IDC_STATIC, IDC_BUILD_OUTPUT, IDC_STATIC, IDC_BUILD_SIZE, IDC_BUILD_PERCENT};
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
    QCOMPARE(GetDlgItem(&dialog, 4242), nullptr);
    QCOMPARE(GetDlgCtrlID(&dialog), 0);
}

void TestDialogFont::progressTemplateIsLaidOutAt96Dpi()
{
    const DialogTemplate *t = FindDialogTemplate(IDD_BUILD_PROGRESS);
    QDialog dialog;
    BuildDialogFromTemplate(&dialog, *t);
    DialogFontState state;
    ApplyDialogFont(&state, nullptr, &dialog, IDD_BUILD_PROGRESS, 96.0);

    QCOMPARE(state.fontHeight, -11);
    QVERIFY(state.newFont);
    QCOMPARE(state.newFont->pixelSize(), 11);
    QCOMPARE(QFontInfo(*state.newFont).family(), QFontInfo(QFont(QStringLiteral("Sans"))).family());
    const QFontMetrics metrics(*state.newFont);
    QCOMPARE(state.unitY, metrics.height());
    QCOMPARE(state.unitX,
             (metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 26 + 1) / 2);

    QCOMPARE(dialog.size(), QSize(px(392, state.unitX, 0.25), px(91, state.unitY, 0.125)));
    const QList<QWidget *> controls = DialogChildControls(&dialog);
    for (int i = 0; i < t->items.size(); ++i) {
        QCOMPARE(controls[i]->geometry(), expectedRect(t->items[i], state));
        QCOMPARE(controls[i]->font().pixelSize(), 11);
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
    QCOMPARE(QFontInfo(*state.newFont).family(), QFontInfo(QFont(QStringLiteral("Sans"))).family());
}

void TestDialogFont::runTimeControlsArePassedOverAndStaticsMatchInOrder()
{
    const DialogTemplate t = testTemplate(9002, DS_SETFONT, 8, QStringLiteral("MS Shell Dlg"));
    RegisterDialogTemplate(t);
    QDialog dialog;
    QWidget *ok = new QPushButton(&dialog);
    SetDlgCtrlID(ok, 10);
    QWidget *runTime = new QLabel(&dialog); // made by the program between template controls
    SetDlgCtrlID(runTime, 99);
    runTime->setGeometry(1, 2, 3, 4);
    QWidget *first = new QLabel(&dialog);
    SetDlgCtrlID(first, -1);
    QWidget *second = new QLabel(&dialog);
    SetDlgCtrlID(second, -1);
    QWidget *edit = new QWidget(&dialog);
    SetDlgCtrlID(edit, 11);

    DialogFontState state;
    ApplyDialogFont(&state, nullptr, &dialog, 9002, 96.0);
    QCOMPARE(ok->geometry(), expectedRect(t.items[0], state));
    QCOMPARE(runTime->geometry(), QRect(1, 2, 3, 4));
    QCOMPARE(first->geometry(), expectedRect(t.items[1], state));
    QCOMPARE(second->geometry(), expectedRect(t.items[2], state));
    QCOMPARE(edit->geometry(), expectedRect(t.items[3], state));
}

void TestDialogFont::missingControlEndsTheLayout()
{
    const DialogTemplate *t = FindDialogTemplate(IDD_BUILD_PROGRESS);
    QDialog dialog;
    BuildDialogFromTemplate(&dialog, *t);
    delete GetDlgItem(&dialog, IDC_BUILD_OUTPUT);
    const QRect before = GetDlgItem(&dialog, IDC_BUILD_SIZE)->geometry();
    const QRect percentBefore = GetDlgItem(&dialog, IDC_BUILD_PERCENT)->geometry();

    DialogFontState state;
    ApplyDialogFont(&state, nullptr, &dialog, IDD_BUILD_PROGRESS, 96.0);
    const QList<QWidget *> controls = DialogChildControls(&dialog);
    QCOMPARE(controls[0]->geometry(), expectedRect(t->items[0], state));
    QCOMPARE(controls[2]->geometry(), expectedRect(t->items[2], state));
    // "Video Size:" would match the next -1 item, but the walk ended at 2001.
    QVERIFY(controls[3]->geometry() != expectedRect(t->items[4], state));
    QCOMPARE(GetDlgItem(&dialog, IDC_BUILD_SIZE)->geometry(), before);
    QCOMPARE(GetDlgItem(&dialog, IDC_BUILD_PERCENT)->geometry(), percentBefore);
}

void TestDialogFont::restoreGivesTheOldFontBackOnce()
{
    DialogFontState never;
    RestoreDialogFont(&never);
    QVERIFY(!never.dialogWindow);

    QDialog dialog;
    BuildDialogFromTemplate(&dialog, *FindDialogTemplate(IDD_BUILD_PROGRESS));
    QFont old = dialog.font();
    old.setPointSize(old.pointSize() + 7); // tells the old font apart from the new one
    dialog.setFont(old);
    DialogFontState state;
    ApplyDialogFont(&state, nullptr, &dialog, IDD_BUILD_PROGRESS, 96.0);
    QWidget *percent = GetDlgItem(&dialog, IDC_BUILD_PERCENT);
    const QRect placed = percent->geometry();
    QCOMPARE(percent->font().pixelSize(), 11);

    RestoreDialogFont(&state);
    QCOMPARE(dialog.font(), old);
    QCOMPARE(percent->font(), old);
    QCOMPARE(percent->geometry(), placed);
    QVERIFY(!state.newFont);
    QVERIFY(!state.dialogWindow);
    QCOMPARE(state.templateId, IDD_BUILD_PROGRESS);

    percent->setFont(QFont(QStringLiteral("Sans"), 30));
    RestoreDialogFont(&state);
    QCOMPARE(percent->font().pointSize(), 30);
}

QTEST_MAIN(TestDialogFont)
#include "tst_dialogfont.moc"

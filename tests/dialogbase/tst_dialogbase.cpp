// The template dialog base: DoModal's result and the checked binding of a
// control by its id, which stops the program in every build when the
// template has no such control.
#include "platform/widgets/cdialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <sys/resource.h>

namespace {

constexpr int kTemplateId = 9101;
constexpr int kMissingTemplateId = 9199;
constexpr int kButtonId = 20;
constexpr int kEditId = 21;
constexpr int kNoSuchId = 99;

// Set only in a relaunched copy of this test binary; main then runs bindInChild instead of the
// test cases, so a binding that aborts takes down the child and not the test run.
const char kChildVariable[] = "VIDORIA_DIALOGBASE_BINDING";

// Called both in the test process and in each child, since a child starts from main and never runs
// initTestCase.
void registerTestTemplate()
{
    DialogTemplate t{kTemplateId,
                     QStringLiteral("Base"),
                     WS_POPUP | WS_CAPTION | WS_SYSMENU,
                     0,
                     120,
                     60,
                     false,
                     8,
                     400,
                     false,
                     QStringLiteral("MS Shell Dlg"),
                     {}};
    t.items = {
        {kButtonId, QStringLiteral("button"), QStringLiteral("OK"), BS_PUSHBUTTON | WS_TABSTOP, 4, 4, 50, 14},
        {kEditId, QStringLiteral("edit"), QString(), WS_TABSTOP, 4, 24, 100, 12},
    };
    RegisterDialogTemplate(t);
}

// A dialog of the test template that runs what the case gives it as it
// initialises.
class TestDialog : public CDialog
{
public:
    explicit TestDialog(int id = kTemplateId)
        : CDialog(id, nullptr)
    {
    }

    // Runs from OnInitDialog, so a case can bind controls or end the dialog while it initialises.
    std::function<void(TestDialog &)> onInit;

    using CDialog::BindButton;
    using CDialog::CheckedDlgItem;
    using CDialog::EndDialog;

protected:
    BOOL OnInitDialog() override
    {
        if (onInit)
            onInit(*this);
        return TRUE;
    }
};

// The child's side of a binding case: binds as the case names, and ends
// normally only when the binding held.
int bindInChild(const QByteArray &binding)
{
    // The abort is expected: no core file for it.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    registerTestTemplate();
    TestDialog dialog;
    // A binding name that matches none of these binds nothing, so the child ends normally.
    dialog.onInit = [&binding](TestDialog &d) {
        if (binding == "edit")
            d.CheckedDlgItem<QLineEdit>(kEditId);
        else if (binding == "missing edit")
            d.CheckedDlgItem<QLineEdit>(kNoSuchId);
        else if (binding == "edit on a button")
            d.CheckedDlgItem<QLineEdit>(kButtonId);
        else if (binding == "missing button")
            d.BindButton(kNoSuchId, [] {});
        else if (binding == "button on an edit")
            d.BindButton(kEditId, [] {});
    };
    // Create runs OnInitDialog, so reaching the return means every binding made there held.
    dialog.Create();
    return 0;
}

} // namespace

class TestDialogBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTestTemplate(); }
    void doModalGivesTheEndDialogResult_data();
    void doModalGivesTheEndDialogResult();
    void bindingFailsLoudlyForAMissingControl_data();
    void bindingFailsLoudlyForAMissingControl();
};

void TestDialogBase::doModalGivesTheEndDialogResult_data()
{
    QTest::addColumn<int>("templateId");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("created");
    QTest::addColumn<int>("result");

    QTest::newRow("ended in its loop") << kTemplateId << "loop" << true << 42;
    QTest::newRow("ended by a bound button") << kTemplateId << "button" << true << 5;
    // Ended while it initialised: the loop never runs.
    QTest::newRow("ended before it showed") << kTemplateId << "init" << false << 7;
    // With no template the dialog cannot be made: DoModal answers IDCANCEL and OnInitDialog never
    // runs.
    QTest::newRow("template missing") << kMissingTemplateId << "none" << false << int(IDCANCEL);
}

void TestDialogBase::doModalGivesTheEndDialogResult()
{
    QFETCH(int, templateId);
    QFETCH(QString, ending);
    QFETCH(bool, created);
    QFETCH(int, result);

    TestDialog dialog(templateId);
    bool initialised = false;
    dialog.onInit = [&](TestDialog &d) {
        initialised = true;
        if (ending == QLatin1String("loop")) {
            // Queued, so EndDialog runs from inside DoModal's loop rather than while the dialog
            // initialises.
            QTimer::singleShot(0, &d, [&d] { d.EndDialog(42); });
        } else if (ending == QLatin1String("button")) {
            QPushButton *button = d.BindButton(kButtonId, [&d] { d.EndDialog(5); });
            // The click also waits for the loop and then goes through the bound handler, which
            // ends the dialog with 5.
            QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
        } else if (ending == QLatin1String("init")) {
            d.EndDialog(7);
        }
    };
    QCOMPARE(dialog.DoModal(), result);
    // OnInitDialog runs only when the template exists.
    QCOMPARE(initialised, templateId == kTemplateId);
    // Create made the window once; asked again it only answers again.
    QCOMPARE(dialog.Create(), created);
    // The template has a single button, so a second Create must not build the controls again; with
    // no template there are none.
    QCOMPARE(dialog.findChildren<QPushButton *>().size(), templateId == kTemplateId ? 1 : 0);
}

void TestDialogBase::bindingFailsLoudlyForAMissingControl_data()
{
    QTest::addColumn<QString>("binding");
    QTest::addColumn<QString>("message"); // empty: the binding holds

    QTest::newRow("edit that is there") << "edit" << QString();
    QTest::newRow("no control with the id") << "missing edit"
                                            << "Dialog template 9101 has no control 99 of class QLineEdit";
    QTest::newRow("control of another class") << "edit on a button"
                                              << "Dialog template 9101 has no control 20 of class QLineEdit";
    QTest::newRow("button that is not there") << "missing button"
                                              << "Dialog template 9101 has no control 99 of class QPushButton";
    QTest::newRow("button id on an edit") << "button on an edit"
                                          << "Dialog template 9101 has no control 21 of class QPushButton";
}

void TestDialogBase::bindingFailsLoudlyForAMissingControl()
{
    QFETCH(QString, binding);
    QFETCH(QString, message);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kChildVariable), binding);
    child.setProcessEnvironment(environment);
    // The test binary relaunches itself, with the binding named in the child's environment.
    child.start(QCoreApplication::applicationFilePath(), {});
    // Waits up to 60 seconds for the child to end.
    QVERIFY(child.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(child.readAllStandardError());
    if (message.isEmpty()) {
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    } else {
        // Stopped, as in every build, with the template and the control named.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY2(said.contains(message), qPrintable(said));
    }
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Read only after QApplication exists, because the child builds a dialog as well.
    const QByteArray binding = qgetenv(kChildVariable);
    if (!binding.isEmpty())
        return bindInChild(binding);
    TestDialogBase test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogbase.moc"

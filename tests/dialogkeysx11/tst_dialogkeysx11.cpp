// Enter in the program's dialogs as the keyboard gives it, through the X
// server: it presses the push button that has the focus, and elsewhere the
// dialog's default button.
#include "core/appsettings.h"
#include "core/encoding/buildresult.h"
#include "core/toolrunner.h"
#include "platform/desktoplaunch.h"
#include "platform/folderpicker.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/mainwindowx11/x11input.h"
#include "tests/support/testsupport.h"
#include "ui/cvddefaultfilelocationsdlg.h"
#include "ui/cvidoriatextdlg.h"
#include "ui/cvidoriavideobuildprogressdlg.h"
#include "ui/cvidoriavidoreelcompletedlg.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

bool g_noDisplay = false;

// The window has the keyboard of the X server.
bool activated(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitFor([window] { return window->isActiveWindow(); }, 5000);
}

// Tab pressed until the control has the focus.
bool tabTo(QWidget *control)
{
    for (int press = 0; press < 20 && !control->hasFocus(); ++press) {
        PressKeys(QStringLiteral("Tab"));
        (void)QTest::qWaitFor([control] { return control->hasFocus(); }, 300);
    }
    return control->hasFocus();
}

} // namespace

class TestDialogKeysX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir work;
    std::unique_ptr<IsolatedSettings> settings;
    QString picture;
    QString audio;
    int folderPicks = 0;
    int uploads = 0;

    // What the dialogs have done outside themselves so far.
    QString effects() const
    {
        QStringList done;
        QFile ini(g_strIniPath);
        if (ini.open(QIODevice::ReadOnly) && ini.readAll().contains("AutoPlayOnOpen="))
            done << QStringLiteral("settings written");
        if (folderPicks)
            done << QStringLiteral("folder picker");
        if (uploads)
            done << QStringLiteral("upload page");
        if (g_bCancelToolRun)
            done << QStringLiteral("cancel");
        return done.join(QStringLiteral(", "));
    }

private slots:
    void initTestCase()
    {
        if (g_noDisplay)
            QSKIP(kNoDisplaySkip);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(work.isValid());
        picture = MakeSourcePicture(work.path(), QStringLiteral("p.jpg"), 320, 240);
        // Far longer than a test waits, so the encoder is still at work when
        // the key comes.
        audio = MakeAudio(work.path(), QStringLiteral("a.wav"), 600.0, 8000, 1);
        QVERIFY(!picture.isEmpty() && !audio.isEmpty());
        SetFolderPicker([this](QWidget *, const QString &, const QString &, bool *cancelled) {
            ++folderPicks;
            *cancelled = true;
            return QString();
        });
        SetDesktopUrlOpener([this](const QUrl &) {
            ++uploads;
            return true;
        });
    }

    void init()
    {
        settings = std::make_unique<IsolatedSettings>();
        settings->writeGoodTools();
        QVERIFY(ReadStartupSettings());
        folderPicks = uploads = 0;
        g_bCancelToolRun = 0;
    }

    void cleanup() { settings.reset(); }

    void cleanupTestCase()
    {
        SetFolderPicker(nullptr);
        SetDesktopUrlOpener(nullptr);
    }

    void enterPressesTheFocusedButtonElseTheDefault_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("focus");    // the control Tab reaches first; 0: Enter as the dialog opens
        QTest::addColumn<QString>("done"); // what Enter did outside the dialog
        QTest::addColumn<bool>("ends");    // whether Enter ended the dialog
        QTest::addColumn<int>("result");   // what the dialog ended with, Enter or the test's Cancel
        QTest::newRow("options, at once: OK") << "options" << 0 << "settings written" << true << int(IDOK);
        QTest::newRow("options, on Cancel") << "options" << int(IDCANCEL) << "" << true << int(IDCANCEL);
        QTest::newRow("options, on a browse button")
            << "options" << int(IDC_BROWSE_AUDIO_FOLDER) << "folder picker" << false << int(IDCANCEL);
        QTest::newRow("options, on the check box: OK")
            << "options" << int(IDC_AUTO_PLAY) << "settings written" << true << int(IDOK);
        QTest::newRow("completion, at once: Upload Now")
            << "completion" << 0 << "upload page" << false << int(QDialog::Rejected);
        QTest::newRow("completion, on Close") << "completion" << int(IDCANCEL) << "" << true << int(QDialog::Rejected);
        // Its one button has the focus from the start.
        QTest::newRow("progress: Cancel") << "progress" << 0 << "cancel" << true << int(BUILD_CANCELED);
    }
    void enterPressesTheFocusedButtonElseTheDefault()
    {
        QFETCH(QString, dialog);
        QFETCH(int, focus);
        QFETCH(QString, done);
        QFETCH(bool, ends);
        QFETCH(int, result);
        MessageCatcher catcher;
        std::unique_ptr<CDialog> shown;
        if (dialog == QLatin1String("options"))
            shown = std::make_unique<CVDDefaultFileLocationsDlg>();
        else if (dialog == QLatin1String("completion"))
            shown = std::make_unique<CVidoriaVidoreelCompleteDlg>(work.filePath(QStringLiteral("v.webm")));
        else
            shown = std::make_unique<CVidoriaVideoBuildProgressDlg>(picture, audio, 600.0,
                                                                    work.filePath(QStringLiteral("v.webm")));

        bool ready = false;
        bool closedByTest = false;
        QString seen;
        auto close = [&] {
            if (shown->isVisible()) {
                closedByTest = true;
                shown->reject();
            }
        };
        WhenModalWindow([&](QWidget *modal) {
            if (modal != shown.get() || !modal->isVisible())
                return false;
            ready = activated(modal) && (!focus || tabTo(GetDlgItem(modal, focus)));
            if (ready) {
                PressKeys(QStringLiteral("Return"));
                (void)QTest::qWaitFor([&] { return !modal->isVisible() || !effects().isEmpty(); }, 3000);
                seen = effects();
                (void)QTest::qWaitFor([&] { return !modal->isVisible(); }, 300);
            }
            // The progress window ends only once its encoder run, below this
            // call, has seen the cancel: it is given time for that.
            if (ready && ends)
                QTimer::singleShot(20000, shown.get(), close);
            else
                close();
            return true;
        });
        const int ended = shown->DoModal();
        QVERIFY2(ready, "the dialog did not get the keyboard, or Tab did not reach the control");
        QCOMPARE(seen, done);
        QCOMPARE(!closedByTest, ends);
        QCOMPARE(ended, result);
    }

    // The colour button takes the focus with the click that opens the colour
    // dialog; Enter then opens it again, as it presses any focused button.
    void enterOnTheColourButtonPressesIt()
    {
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(MainWindowOnScreen(window));
        QStringList events;
        bool ready = false;
        WhenModalWindow([&](QWidget *modal) {
            auto *text = qobject_cast<CVidoriaTextDlg *>(modal);
            if (!text || !text->isVisible())
                return false;
            ready = activated(text);
            QWidget *colour = GetDlgItem(text, IDC_TEXT_COLOR);
            // Each colour dialog is noted and closed as it opens.
            auto *watch = new QTimer(text);
            connect(watch, &QTimer::timeout, text, [&events] {
                if (auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget())) {
                    events << QStringLiteral("colour dialog");
                    dialog->reject();
                }
            });
            watch->start(20);
            if (ready) {
                PointerTo(colour->mapToGlobal(colour->rect().center()));
                XInput({QStringLiteral("click"), QStringLiteral("1")});
                (void)QTest::qWaitFor([&] { return events.size() == 1 && colour->hasFocus(); }, 5000);
                ready = colour->hasFocus() && activated(text);
            }
            if (ready) {
                PressKeys(QStringLiteral("Return"));
                (void)QTest::qWaitFor([&] { return events.size() > 1 || !text->isVisible(); }, 3000);
            }
            if (!text->isVisible())
                events << QStringLiteral("closed");
            watch->stop();
            text->reject();
            return true;
        });
        QTest::mouseClick(GetDlgItem(&window, IDC_ADD_TEXT), Qt::LeftButton);
        QVERIFY2(ready, "the colour button did not keep the focus, or the dialog the keyboard");
        QCOMPARE(events, (QStringList{QStringLiteral("colour dialog"), QStringLiteral("colour dialog")}));
    }
};

int main(int argc, char **argv)
{
    // Without a display the window system cannot be had; the test case says
    // so and skips rather than failing to start.
    g_noDisplay = StartOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    TestDialogKeysX11 test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogkeysx11.moc"

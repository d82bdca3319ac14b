// Size keys and drops that come while the main window's picture is being
// made, through real key events on a real X server: the size in force, the
// working picture and the settings file must end in step. The image tool is
// a stand-in that waits before it runs the real one on a picture named
// "big-", as the tool takes its time on a big picture.
#include "controls/cpictureboxexs.h"
#include "core/appsettings.h"
#include "core/fontlist.h"
#include "core/toolsizes.h"
#include "platform/privateprofile.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/mainwindowx11/x11input.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/mainwindowsupport.h"
#include "tests/support/testsupport.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

bool g_noDisplay = false;

// A run on a big picture takes this long before it begins, so that keys sent
// in the meantime arrive while the picture is in the making.
constexpr double kToolDelaySeconds = 1.5;

const QSize kSizes[] = {{1280, 720}, {854, 480}, {640, 360}, {426, 240}};

} // namespace

class TestPictureKeysX11 : public QObject
{
    Q_OBJECT

    std::unique_ptr<IsolatedSettings> settings;
    std::unique_ptr<MessageCatcher> catcher;
    std::unique_ptr<CVidoriaDlg> window;
    QTemporaryDir files;
    QString red;
    QString bigBlue;
    QString slowTool;

    // Keys as xdotool names them, sent after delay seconds by a process of
    // their own, so that they reach the window while the test waits in a run.
    void sendKeysLater(QProcess &sender, double delay, const QStringList &keys)
    {
        QStringList steps{QStringLiteral("sleep"), QString::number(delay)};
        for (const QString &key : keys)
            steps << QStringLiteral("key") << key;
        sender.start(QStringLiteral("xdotool"), steps);
        QVERIFY(sender.waitForStarted());
    }
    // The keys have all been sent (the sender may have ended in a run already).
    static bool sent(QProcess &sender)
    {
        return (sender.state() == QProcess::NotRunning || sender.waitForFinished(10000))
            && sender.exitStatus() == QProcess::NormalExit && sender.exitCode() == 0;
    }

    // The window's picture, the setting and the size in force all say size,
    // and the working copy is source at that size.
    void checkInStep(int size, const QString &source, QRgb colour)
    {
        QTRY_COMPARE(g_nTargetVideoSize, size);
        const MainWindowProbe probe(*window);
        QCOMPARE(probe.Road().Picture().GetSourcePath(), source);
        QCOMPARE(GetPrivateProfileString(kSettingsSection, QStringLiteral("TargetVideoSize"), QStringLiteral("x"),
                                         settings->iniPath()),
                 QString::number(size));
        const QImage fitted(probe.Road().Picture().GetFittedPath());
        QCOMPARE(fitted.size(), kSizes[size]);
        QCOMPARE(fitted.pixel(fitted.width() / 2, fitted.height() / 2), colour);
        QCOMPARE(probe.PictureBox()->GetImage().size(), kSizes[size]);
    }

private slots:
    void initTestCase()
    {
        if (g_noDisplay)
            QSKIP(kNoDisplaySkip);
        QVERIFY(!WindowManagerCheckWindow().isEmpty());
        red = QDir(files.path()).filePath(QStringLiteral("red.png"));
        bigBlue = QDir(files.path()).filePath(QStringLiteral("big-blue.png"));
        for (const auto &[path, colour] : {std::pair{red, "xc:red"}, std::pair{bigBlue, "xc:blue"}})
            QCOMPARE(RunProgram(QStringLiteral(VIDORIA_IMAGE_TOOL_PATH),
                                {QStringLiteral("-size"), QStringLiteral("320x240"), QLatin1String(colour), path}),
                     0);
        slowTool = QDir(files.path()).filePath(QStringLiteral("slow-convert"));
        QFile script(slowTool);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\ncase \"$*\" in *big-*) sleep %1 ;; esac\nexec '%2' \"$@\"\n")
                         .arg(kToolDelaySeconds)
                         .arg(QStringLiteral(VIDORIA_IMAGE_TOOL_PATH))
                         .toUtf8());
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    }

    void init()
    {
        settings = std::make_unique<IsolatedSettings>();
        settings->writeGoodTools();
        QVERIFY(ReadStartupSettings());
        g_FontNames.clear();
        catcher = std::make_unique<MessageCatcher>();
        window = std::make_unique<CVidoriaDlg>();
        QVERIFY(window->Create());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(!g_FontNames.isEmpty());
        QCOMPARE(g_nTargetVideoSize, 2);
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        // Start-up has made its canvases with the real tool.
        g_strImageToolPath = slowTool;
    }

    void cleanup()
    {
        if (catcher)
            QVERIFY(catcher->shown.isEmpty());
        window.reset();
        catcher.reset();
        settings.reset();
    }

    // Keys pressed while a new picture is fitted: the last one wins.
    void sizeKeysDuringAPictureChoice_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("size");
        // The picture came out at the old size under the new setting, and
        // the same key again did nothing.
        QTest::newRow("4") << QStringList{QStringLiteral("4")} << 3;
        QTest::newRow("4 then 1") << QStringList{QStringLiteral("4"), QStringLiteral("1")} << 0;
        QTest::newRow("the size in force") << QStringList{QStringLiteral("3")} << 2;
    }
    void sizeKeysDuringAPictureChoice()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, size);
        settings->write(QStringLiteral("TargetVideoSize"), QStringLiteral("2"));
        QProcess sender;
        sendKeysLater(sender, kToolDelaySeconds / 3, keys);
        DropFiles(window.get(), {bigBlue}); // returns once the picture is made
        QVERIFY(sent(sender));
        checkInStep(size, bigBlue, qRgb(0, 0, 255));
    }

    // A small picture dropped while a size key remakes a big one: the small
    // one at the new size. Its quick run used to end first, and the big
    // one's then wrote over it.
    void aDropDuringASizeChange()
    {
        DropFiles(window.get(), {bigBlue});
        QCOMPARE(MainWindowProbe(*window).Road().Picture().GetSourcePath(), bigBlue);
        // Dropped once the key's run has begun: the picture box has let its
        // picture go.
        bool dropped = false;
        QTimer dropper;
        connect(&dropper, &QTimer::timeout, this, [&] {
            if (!dropped && MainWindowProbe(*window).PictureBox()->GetImage().isNull()) {
                dropped = true;
                DropFiles(window.get(), {red});
            }
        });
        dropper.start(50);
        QProcess sender;
        sendKeysLater(sender, 0, {QStringLiteral("4")});
        QVERIFY(sent(sender));
        QTRY_VERIFY_WITH_TIMEOUT(dropped, 10000);
        checkInStep(3, red, qRgb(255, 0, 0));
    }
};

int main(int argc, char **argv)
{
    g_noDisplay = StartOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    TestPictureKeysX11 test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_picturekeysx11.moc"

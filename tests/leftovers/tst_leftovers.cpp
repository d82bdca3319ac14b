// A run of the program that ends without its own cleanup leaves nothing for
// long: one that loses its display still cleans up as it exits, and what one
// killed outright leaves is removed by the next start, never a file of a run
// that still goes and never a file that is no longer the one the run made.
// Real runs of the driver, of the main window's Create and of the program,
// ended for real.
#include "core/appsettings.h"
#include "platform/instancerecord.h"
#include "platform/terminationsignals.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/mainwindowsupport.h"
#include "tests/support/testsupport.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

const char kWindowRun[] = "--create-in-window";

QStringList partialFilesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.partial-*")}, QDir::Files | QDir::Hidden | QDir::System);
}

void say(const QByteArray &line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// The program as a user runs it, up to the encoder at work on Create: the
// program's own ends installed, the record started, the settings read, the
// window shown, a picture and the audio dropped onto it and Create pressed.
// It runs on until it is ended from outside.
int createInWindow(const QStringList &args)
{
    InstallTerminationHandling();
    StartInstanceRecord();
    if (args.size() != 3 || !ReadStartupSettings())
        return 2;
    CVidoriaDlg window;
    if (!MainWindowOnScreen(window))
        return 2;
    DropFiles(&window, {args[0]});
    DropFiles(&window, {args[1]});
    MainWindowProbe(window).PathEdit()->setText(args[2]);
    say("window: 0x" + QByteArray::number(quint64(window.winId()), 16));
    UserWatch user;
    user.whenUnderWay = [] { say("progress: under way"); };
    PressCreate(window);
    return 0;
}

} // namespace

class TestLeftovers : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir fixtures;
    std::unique_ptr<IsolatedSettings> settings;
    QString picture;
    QString longTone;
    // The runs' runtime folder when the session has one: a folder of the
    // test's own, so that no other start sweeps the runs of a test.
    QTemporaryDir runtime;

    // The runs share temp, and with it the runtime folder when the session has none.
    QProcessEnvironment environmentWith(const QString &temp, const QString &platform = QStringLiteral("offscreen"))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temp);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        const QString sessionRuntime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
        if (!sessionRuntime.isEmpty()) {
            // The sound server stays the session's.
            if (!environment.contains(QStringLiteral("PULSE_SERVER")))
                environment.insert(QStringLiteral("PULSE_SERVER"),
                                   QStringLiteral("unix:") + sessionRuntime + QStringLiteral("/pulse/native"));
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        }
        return environment;
    }

    // The records the runs still keep.
    QStringList recordsIn(const QString &temp)
    {
        const QString folder =
            RuntimeFolderInTemp().isEmpty() ? runtime.path() : QDir(temp).filePath(RuntimeFolderInTemp());
        return QDir(folder + QStringLiteral("/vidoria-instances"))
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Starts a run that makes the working pictures and then the video, and
    // returns once its encoder is well under way. run "make" is the driver's
    // core road, "window" the main window's Create.
    void startRun(QProcess &process, const QString &run, const QString &temp, const QString &output,
                  const QString &platform = QStringLiteral("offscreen"))
    {
        process.setProcessEnvironment(environmentWith(temp, platform));
        process.setProcessChannelMode(QProcess::MergedChannels);
        if (run == QLatin1String("make"))
            process.start(qEnvironmentVariable("VIDORIA_DRIVE"),
                          {QStringLiteral("make"), picture, longTone, QStringLiteral("0"), output});
        else
            process.start(QCoreApplication::applicationFilePath(),
                          {QString::fromLatin1(kWindowRun), picture, longTone, output});
        QVERIFY(process.waitForStarted());
        static const QRegularExpression underWay(QStringLiteral("^progress: ([1-9]\\d* %|under way)$"),
                                                 QRegularExpression::MultilineOption);
        QByteArray printed;
        QTRY_VERIFY2_WITH_TIMEOUT(underWay.match(QString::fromUtf8(printed += process.readAll())).hasMatch(),
                                  printed.constData(), 60000);
        process.setProperty("printed", printed);
    }

    // The canvases of the four sizes and the two copies, and the partial video.
    void checkWorkingFiles(const QString &temp, const QString &outFolder)
    {
        const QStringList made = LeftoverFilesIn(temp);
        QVERIFY2(made.filter(QStringLiteral("VD_Blank_")).size() == 4
                     && made.filter(QStringLiteral("VD_Copy_")).size() == 2,
                 qPrintable(made.join(u' ')));
        QCOMPARE(partialFilesIn(outFolder).size(), 1);
    }

    void killOutright(QProcess &process)
    {
        QCOMPARE(::kill(pid_t(process.processId()), SIGKILL), 0);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    }

    // Another start, run to its end: the driver's start-up, which sweeps as
    // the program's does.
    void startAndEnd(const QString &temp)
    {
        QProcess next;
        next.setProcessEnvironment(environmentWith(temp));
        next.start(qEnvironmentVariable("VIDORIA_DRIVE"), {QStringLiteral("startup")});
        QVERIFY(next.waitForFinished(60000));
        QVERIFY2(next.readAllStandardOutput().contains("startup: ok"), "the driver did not start");
    }

private slots:
    void initTestCase()
    {
        picture = MakeSourcePicture(fixtures.path(), "still.jpg", 640, 480);
        // Far longer than any test waits, so the encoder is still at work when the run is ended.
        longTone = MakeAudio(fixtures.path(), "long.mp3", 600.0, 22050, 1);
        QVERIFY(!picture.isEmpty() && !longTone.isEmpty());
        settings = std::make_unique<IsolatedSettings>();
        settings->writeGoodTools();
        // The dropped audio is not played on the shared sound server.
        settings->write(QStringLiteral("AutoPlayOnOpen"), QStringLiteral("0"));
    }

    void endedRunLeavesNothing_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<bool>("lostDisplay"); // else killed outright
        QTest::newRow("SIGKILL during make") << "make" << false;
        QTest::newRow("SIGKILL during the window's Create") << "window" << false;
        // The X server ends the program's connection, as at the end of a desktop session.
        QTest::newRow("X connection broken during the window's Create") << "window" << true;
    }
    void endedRunLeavesNothing()
    {
        QFETCH(QString, run);
        QFETCH(bool, lostDisplay);
        if (lostDisplay && qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server (DISPLAY)");
        QTemporaryDir temp;
        QTemporaryDir out;
        QProcess first;
        startRun(first, run, temp.path(), out.filePath(QStringLiteral("video.webm")),
                 lostDisplay ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
        const auto reap = qScopeGuard([&first] {
            first.kill();
            first.waitForFinished();
        });
        checkWorkingFiles(temp.path(), out.path());
        const QStringList made = LeftoverFilesIn(temp.path());
        const QStringList partial = partialFilesIn(out.path());

        if (lostDisplay) {
            static const QRegularExpression windowId(QStringLiteral("^window: (0x[0-9a-f]+)$"),
                                                     QRegularExpression::MultilineOption);
            const QString id = windowId.match(QString::fromUtf8(first.property("printed").toByteArray())).captured(1);
            QVERIFY(!id.isEmpty());
            QCOMPARE(RunProgram(QStringLiteral("xkill"), {QStringLiteral("-id"), id}), 0);
            QVERIFY(first.waitForFinished(30000));
            QVERIFY2(first.readAll().contains("The X11 connection broke"), "the connection did not break");
            QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        } else {
            killOutright(first);
        }
        // Its encoder has ended with it.
        QTRY_COMPARE_WITH_TIMEOUT(CountProcessesMentioning(out.path()), 0, 10000);

        if (!lostDisplay) {
            // Nothing ran in the killed program: all it made is still there,
            QCOMPARE(LeftoverFilesIn(temp.path()), made);
            QCOMPARE(partialFilesIn(out.path()), partial);
            // until the program starts again.
            QProcess next;
            next.setProcessEnvironment(environmentWith(temp.path()));
            next.start(qEnvironmentVariable("VIDORIA_PROGRAM"), QStringList());
            QVERIFY(next.waitForStarted());
            const auto endNext = qScopeGuard([&next] {
                next.kill();
                next.waitForFinished();
            });
            QTRY_VERIFY2_WITH_TIMEOUT(partialFilesIn(out.path()).isEmpty(), qPrintable(partial.join(u' ')), 30000);
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    const QStringList now = LeftoverFilesIn(temp.path());
                    return std::none_of(made.cbegin(), made.cend(), [&](const QString &f) { return now.contains(f); });
                }(),
                30000);
            // The program runs on after its sweep and ends as a user ends it from outside.
            QCOMPARE(::kill(pid_t(next.processId()), SIGTERM), 0);
            QVERIFY(next.waitForFinished(30000));
        }
        QCOMPARE(LeftoverFilesIn(temp.path()), QStringList());
        QCOMPARE(partialFilesIn(out.path()), QStringList());
        QCOMPARE(recordsIn(temp.path()), QStringList());
    }

    void startBesideRunningInstanceLeavesItsFiles()
    {
        QTemporaryDir temp;
        QTemporaryDir out;
        QProcess first;
        startRun(first, QStringLiteral("make"), temp.path(), out.filePath(QStringLiteral("video.webm")));
        const auto reap = qScopeGuard([&first] {
            first.kill();
            first.waitForFinished();
        });
        checkWorkingFiles(temp.path(), out.path());
        const QStringList made = LeftoverFilesIn(temp.path());
        const QStringList partial = partialFilesIn(out.path());

        startAndEnd(temp.path());

        QCOMPARE(LeftoverFilesIn(temp.path()), made);
        QCOMPARE(partialFilesIn(out.path()), partial);
        QCOMPARE(first.state(), QProcess::Running);
        QVERIFY(CountProcessesMentioning(out.path()) > 0);
        QCOMPARE(::kill(pid_t(first.processId()), SIGTERM), 0);
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(LeftoverFilesIn(temp.path()), QStringList());
        QCOMPARE(partialFilesIn(out.path()), QStringList());
    }

    void sweepRemovesOnlyWhatWasMade_data()
    {
        // What stands at a recorded place when the next start comes.
        QTest::addColumn<QString>("stranger");
        QTest::newRow("working picture replaced by another file") << "picture replaced";
        QTest::newRow("partial video replaced by a link to a file outside") << "partial linked";
        QTest::newRow("output folder replaced by a link to another folder") << "folder linked";
    }
    void sweepRemovesOnlyWhatWasMade()
    {
        QFETCH(QString, stranger);
        QTemporaryDir temp;
        QTemporaryDir base;
        const QString outFolder = base.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkdir(outFolder));
        QProcess first;
        startRun(first, QStringLiteral("make"), temp.path(), outFolder + QStringLiteral("/video.webm"));
        checkWorkingFiles(temp.path(), outFolder);
        const QString partialName = partialFilesIn(outFolder).value(0);
        killOutright(first);
        QTRY_COMPARE_WITH_TIMEOUT(CountProcessesMentioning(outFolder), 0, 10000);

        const QByteArray kOther("not the program's");
        const QString outside = base.filePath(QStringLiteral("outside.webm"));
        QString strangerPath;
        QStringList tempAfter;
        if (stranger == QLatin1String("picture replaced")) {
            const QString name = LeftoverFilesIn(temp.path()).filter(QStringLiteral("VD_Copy_Resized_")).value(0);
            strangerPath = QDir(temp.path()).filePath(name);
            QVERIFY(QFile::remove(strangerPath));
            QFile file(strangerPath);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kOther) == kOther.size());
            tempAfter = QStringList{name};
        } else if (stranger == QLatin1String("partial linked")) {
            strangerPath = QDir(outFolder).filePath(partialName);
            QFile file(outside);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kOther) == kOther.size());
            file.close();
            QVERIFY(QFile::remove(strangerPath));
            QVERIFY(QFile::link(outside, strangerPath));
        } else {
            // The folder moves away; a link to another folder with a file of the partial's name takes its place.
            const QString elsewhere = base.filePath(QStringLiteral("elsewhere"));
            QVERIFY(QDir().rename(outFolder, base.filePath(QStringLiteral("moved"))));
            QVERIFY(QDir().mkdir(elsewhere));
            QVERIFY(QFile::link(elsewhere, outFolder));
            strangerPath = QDir(elsewhere).filePath(partialName);
            QFile file(strangerPath);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kOther) == kOther.size());
        }

        startAndEnd(temp.path());

        QCOMPARE(LeftoverFilesIn(temp.path()), tempAfter);
        QVERIFY2(QFileInfo(strangerPath).exists(), qPrintable(strangerPath));
        QFile kept(strangerPath);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), kOther);
        if (stranger == QLatin1String("partial linked"))
            QVERIFY(QFileInfo(strangerPath).isSymLink());
        if (stranger != QLatin1String("folder linked"))
            QCOMPARE(partialFilesIn(outFolder),
                     stranger == QLatin1String("partial linked") ? QStringList{partialName} : QStringList());
        QCOMPARE(recordsIn(temp.path()), QStringList());
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kWindowRun) == 0)
        return createInWindow(app.arguments().mid(2));
    TestLeftovers test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_leftovers.moc"

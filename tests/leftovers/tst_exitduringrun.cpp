// A program whose window ends while the image tool still works for it ends
// there and then: its tool, its working files and its record go with it, and
// nothing is shown afterwards. The program's window, in a process of its own,
// with an image tool that hangs at one run as a slow one does (a very big
// picture, an overloaded machine).
#include "core/appsettings.h"
#include "core/fontlist.h"
#include "core/picture/blankcanvases.h"
#include "core/toolsizes.h"
#include "platform/instancerecord.h"
#include "platform/messagebox.h"
#include "platform/terminationsignals.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/mainwindowsupport.h"
#include "tests/support/testsupport.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

const char kWindowRun[] = "--window-with-slow-tool";

void say(const QByteArray &line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// The program's window as the program runs it, up to the slow run; the
// window is ended once the stand-in has started that run: by Exit answered
// Yes, or by a close from outside. Every box shown is printed.
int windowWithSlowTool(const QString &during, const QString &how, const QString &picture, const QString &pidFile)
{
    InstallTerminationHandling();
    StartInstanceRecord();
    SetMessageBoxPresenter([](QWidget *, const QString &caption, const QString &text, UINT style) {
        say("message: " + caption.toUtf8() + " | " + text.toUtf8().replace('\n', "\\n"));
        return (style & 0xF) == MB_YESNO ? IDYES : ButtonsForStyle(style).defaultButton;
    });
    if (!ReadStartupSettings())
        return 2;
    StartBlankCanvases();
    StartFontList();
    CVidoriaDlg window;
    window.EndProgramWithWindow();
    QTimer end;
    QObject::connect(&end, &QTimer::timeout, &window, [&] {
        if (!window.isVisible() || !QFile::exists(pidFile))
            return;
        end.stop();
        say("ending: " + how.toUtf8());
        if (how == QLatin1String("exit"))
            QTest::mouseClick(GetDlgItem(&window, IDC_EXIT), Qt::LeftButton);
        else
            window.close();
    });
    end.start(20);
    if (during == QLatin1String("font list")) {
        window.DoModal();
    } else {
        if (!MainWindowOnScreen(window))
            return 2;
        if (!QTest::qWaitFor([] { return !g_FontNames.isEmpty(); }, 60000))
            return 2;
        MainWindowProbe(window).TextSettings().enabled = during == QLatin1String("caption") ? 1 : 0;
        DropFiles(&window, {picture});
    }
    say("returned: the window's work went on");
    return 0;
}

int runWindowWithSlowTool(const QString &during, const QString &how, const QString &picture, const QString &pidFile)
{
    const int result = windowWithSlowTool(during, how, picture, pidFile);
    // As the program does after its window.
    EndStartedFontList();
    return result;
}

// A process that has not ended; a zombie has.
bool running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    return close > 0 && text.size() > close + 2 && text.at(close + 2) != 'Z';
}

} // namespace

class TestExitDuringRun : public QObject
{
    Q_OBJECT

    QTemporaryDir fixtures;
    QString picture;

private slots:
    void initTestCase()
    {
        picture = MakeSourcePicture(fixtures.path(), "still.jpg", 640, 480);
        QVERIFY(!picture.isEmpty());
    }

    void endedWindowEndsTheProgram_data()
    {
        QTest::addColumn<QString>("during");
        QTest::addColumn<QString>("mark"); // what the slow run's arguments hold
        QTest::addColumn<QString>("how");
        QTest::newRow("Exit during the picture") << "picture"
                                                 << "VD_Copy_Resized_"
                                                 << "exit";
        QTest::newRow("Exit during the caption") << "caption"
                                                 << "VD_Copy_WithText_"
                                                 << "exit";
        QTest::newRow("Exit during the font list") << "font list"
                                                   << "-list font"
                                                   << "exit";
        QTest::newRow("closed from outside during the picture") << "picture"
                                                                << "VD_Copy_Resized_"
                                                                << "close";
    }
    void endedWindowEndsTheProgram()
    {
        QFETCH(QString, during);
        QFETCH(QString, mark);
        QFETCH(QString, how);
        QTemporaryDir temp;
        QTemporaryDir runtime;
        QTemporaryDir tools;
        const QString pidFile = tools.filePath(QStringLiteral("slow.pid"));
        // The real image tool, but for one run, which hangs until it is ended.
        QByteArray body = "#!/bin/sh\ncase \"$*\" in *'" + mark.toUtf8() + "'*) echo $$ > '"
            + QFile::encodeName(pidFile) + "'; exec sleep 300;; esac\nexec '" VIDORIA_IMAGE_TOOL_PATH "' \"$@\"\n#";
        // Of the size start-up checks.
        body += QByteArray(ExpectedImageToolSize() - body.size() - 1, 'x') + '\n';
        const QString standIn = tools.filePath(QStringLiteral("convert"));
        QFile file(standIn);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(body) == body.size());
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        IsolatedSettings settings;
        settings.writeGoodTools();
        settings.write(QStringLiteral("S1"), standIn);
        settings.write(QStringLiteral("AutoPlayOnOpen"), QStringLiteral("0"));

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temp.path());
        // The records go to a runtime folder of the test's own: the session's
        // when it has one (the sound server staying the session's), else the
        // program's runtime-USER in the temp folder.
        const QString sessionRuntime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
        QString records = QDir(temp.path()).filePath(RuntimeFolderInTemp());
        if (!sessionRuntime.isEmpty()) {
            if (!environment.contains(QStringLiteral("PULSE_SERVER")))
                environment.insert(QStringLiteral("PULSE_SERVER"),
                                   QStringLiteral("unix:") + sessionRuntime + QStringLiteral("/pulse/native"));
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
            records = runtime.path();
        }
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QCoreApplication::applicationFilePath(),
                      {QString::fromLatin1(kWindowRun), during, how, picture, pidFile});
        QVERIFY(program.waitForStarted());
        qint64 slow = 0;
        const auto reap = qScopeGuard([&] {
            program.kill();
            program.waitForFinished();
            if (running(slow))
                ::kill(pid_t(slow), SIGKILL);
        });

        // Far less than the slow run takes: a program that waits for it fails here.
        const bool ended = program.waitForFinished(60000);
        const QByteArray printed = program.readAll();
        QVERIFY2(ended, printed.constData());
        QFile noted(pidFile);
        QVERIFY2(noted.open(QIODevice::ReadOnly), printed.constData());
        slow = noted.readAll().trimmed().toLongLong();
        QVERIFY2(printed.contains("ending: " + how.toUtf8()), printed.constData());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // Nothing after the end: not the rest of the window's work, not a message.
        QByteArrayList messages;
        for (const QByteArray &line : printed.split('\n'))
            if (line.startsWith("message: ") || line.startsWith("returned: "))
                messages.append(line);
        const QByteArrayList expected = how == QLatin1String("exit")
            ? QByteArrayList{"message: Vidoria | Are you sure you want to exit?"}
            : QByteArrayList();
        QCOMPARE(messages, expected);
        QTRY_VERIFY_WITH_TIMEOUT(!running(slow), 10000);
        QCOMPARE(LeftoverFilesIn(temp.path()), QStringList());
        QCOMPARE(QDir(records + QStringLiteral("/vidoria-instances"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 6 && qstrcmp(argv[1], kWindowRun) == 0) {
        const QStringList args = app.arguments();
        return runWindowWithSlowTool(args[2], args[3], args[4], args[5]);
    }
    TestExitDuringRun test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exitduringrun.moc"

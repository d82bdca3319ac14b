// A program ended from outside takes its running tool and its working files
// with it: the real driver runs the real encoder, and is then ended by a signal.
// A tool that ends takes whatever it started with it.
#include "tests/encoding/encodingfixtures.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

struct ProcessEntry
{
    qint64 pid = 0;
    QByteArray name;
    char state = '?';
    qint64 parent = 0;
    qint64 group = 0;
};

// Every process the kernel lists now.
QList<ProcessEntry> processTable()
{
    QList<ProcessEntry> table;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!numeric || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state parent group ...": the name may hold blanks and parentheses.
        const QByteArray text = stat.readAll();
        const int open = text.indexOf('(');
        const int close = text.lastIndexOf(')');
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        if (open < 0 || close < open || fields.size() < 3)
            continue;
        table.append({pid, text.mid(open + 1, close - open - 1), fields[0].at(0), fields[1].toLongLong(),
                      fields[2].toLongLong()});
    }
    return table;
}

// The encoder the driver has started, once it runs.
ProcessEntry encoderOf(qint64 parent)
{
    for (const ProcessEntry &p : processTable())
        if (p.parent == parent && p.name == "ffmpeg")
            return p;
    return {};
}

// Members of the group that have not ended; a zombie has ended and only
// waits for a parent to collect it.
int liveMembersOf(qint64 group)
{
    int count = 0;
    for (const ProcessEntry &p : processTable())
        if (p.group == group && p.state != 'Z')
            ++count;
    return count;
}

} // namespace

class TestToolLifetime : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir fixtures;
    QString picture;
    QString longTone;

private slots:
    void initTestCase()
    {
        picture = MakeSourcePicture(fixtures.path(), "still.jpg", 640, 480);
        // Far longer than any test waits, so the encoder is still at work when the signal comes.
        longTone = MakeAudio(fixtures.path(), "long.mp3", 600.0, 22050, 1);
        QVERIFY(!picture.isEmpty() && !longTone.isEmpty());
    }

    void endedProgramLeavesNoToolAndNoFile_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("command");
        // make prepares the picture first, so working files stand in the temp folder.
        QTest::newRow("SIGTERM during make") << int(SIGTERM) << "make";
        QTest::newRow("SIGHUP (terminal closed) during make") << int(SIGHUP) << "make";
        QTest::newRow("SIGINT during encode") << int(SIGINT) << "encode";
        // Nothing can run in a program killed outright; the kernel ends its tool.
        QTest::newRow("SIGKILL during encode") << int(SIGKILL) << "encode";
    }
    void endedProgramLeavesNoToolAndNoFile()
    {
        QFETCH(int, signalNumber);
        QFETCH(QString, command);
        QTemporaryDir temp;
        QTemporaryDir out;
        QProcess drive;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temp.path());
        drive.setProcessEnvironment(environment);
        drive.setProcessChannelMode(QProcess::MergedChannels);
        drive.start(qEnvironmentVariable("VIDORIA_DRIVE"),
                    {command, picture, longTone, QStringLiteral("0"), out.filePath("video.webm")});
        QVERIFY(drive.waitForStarted());

        // Well past its start, where an encoder whose reader has gone ends by itself.
        static const QRegularExpression underWay(QStringLiteral("^progress: [1-9]\\d* %$"),
                                                 QRegularExpression::MultilineOption);
        QByteArray printed;
        QTRY_VERIFY2_WITH_TIMEOUT(underWay.match(QString::fromUtf8(printed += drive.readAll())).hasMatch(),
                                  printed.constData(), 60000);
        const ProcessEntry encoder = encoderOf(drive.processId());
        QVERIFY2(encoder.pid != 0, printed.constData());
        // Whatever happens below, no encoder of this test runs on.
        const auto reap = qScopeGuard([group = encoder.group] { ::kill(-pid_t(group), SIGKILL); });
        QCOMPARE(encoder.group, encoder.pid); // it leads a group of its own
        if (command == QLatin1String("make")) {
            const QStringList made = LeftoverFilesIn(temp.path());
            QVERIFY2(!made.filter(QStringLiteral("VD_Blank_")).isEmpty()
                         && !made.filter(QStringLiteral("VD_Copy_")).isEmpty(),
                     qPrintable(made.join(u' ')));
        }

        QCOMPARE(::kill(pid_t(drive.processId()), signalNumber), 0);
        QVERIFY(drive.waitForFinished(30000));
        QCOMPARE(drive.exitStatus(), QProcess::CrashExit); // ended by the signal, not by itself
        QTRY_COMPARE_WITH_TIMEOUT(liveMembersOf(encoder.group), 0, 10000);
        QCOMPARE(LeftoverFilesIn(temp.path()), QStringList());
    }

    void helpersEndWithTheirTool_data()
    {
        QTest::addColumn<QByteArray>("encoder"); // PIDFILE stands for where it notes its helper
        // Stands for an encoder that starts a helper of its own and ends
        // without it; the helper used to run on after the job.
        QTest::newRow("ends at once") << QByteArray("( sleep 300 ) & echo $! > PIDFILE; exit 0");
        QTest::newRow("fails after a while") << QByteArray("( sleep 300 ) & echo $! > PIDFILE; sleep 0.5; exit 1");
    }
    void helpersEndWithTheirTool()
    {
        QFETCH(QByteArray, encoder);
        QTemporaryDir scripts;
        QTemporaryDir out;
        const QString pidFile = scripts.filePath("helper.pid");
        const QString script =
            WriteScript(scripts.path(), "encoder", encoder.replace("PIDFILE", "'" + QFile::encodeName(pidFile) + "'"));
        QByteArray printed;
        QCOMPARE(RunProgram(qEnvironmentVariable("VIDORIA_DRIVE"),
                            {"encode", picture, longTone, "3", out.filePath("video.webm"), "--encoder", script},
                            &printed),
                 0);
        QVERIFY2(printed.split('\n').contains("result: failed"), printed.constData()); // no video was made
        QFile noted(pidFile);
        QVERIFY(noted.open(QIODevice::ReadOnly));
        const qint64 helper = noted.readAll().trimmed().toLongLong();
        QVERIFY(helper > 0);
        auto running = [helper] {
            for (const ProcessEntry &p : processTable())
                if (p.pid == helper)
                    return p.state != 'Z';
            return false;
        };
        // Whatever happens below, no helper of this test runs on.
        const auto reap = qScopeGuard([&] {
            if (running())
                ::kill(pid_t(helper), SIGKILL);
        });
        QTRY_VERIFY_WITH_TIMEOUT(!running(), 10000);
    }
};

QTEST_GUILESS_MAIN(TestToolLifetime)
#include "tst_toollifetime.moc"

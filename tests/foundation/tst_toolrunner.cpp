/*
 * Tests the tool runner and the font list built from one tool's output. ForwardToolOutputLines is
 * fed chunks directly, with text already sitting in the global g_szToolLineBuffer, and a LineSink
 * window collects each line it posts. RunTool runs shell scripts written into the shared temporary
 * folder. Each run is checked for its collected output and exit code, cancellation through
 * g_bCancelToolRun, the end of helper processes, and timers that keep firing during the run.
 * ParseFontList and LoadFontList are checked against inline text, recorded listings and the real
 * image tool. init clears only the line buffer; tests that depend on the cancel flag set it
 * themselves.
 */
#include "core/appsettings.h"
#include "core/fontlist.h"
#include "core/toolrunner.h"
#include "core/toolsizes.h"
#include "platform/messages.h"
#include "platform/messagewindow.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstring>

namespace {

// A window that keeps every line the runner sends it.
class LineSink : public MessageWindow
{
public:
    LineSink()
    {
        // The handler copies the text at wParam into its own QByteArray at once, reading up to the
        // first NUL, so the list does not depend on that memory once the call returns.
        OnMessage(UWM_TOOL_OUTPUT_LINE, [this](WPARAM wParam, LPARAM) {
            lines.append(QByteArray(reinterpret_cast<const char *>(wParam)));
            return LRESULT(1);
        });
    }
    // Lines in the order they arrived; an empty entry stands for an empty line between two CRs.
    QList<QByteArray> lines;
};

// A process that has ended but waits to be collected has ended.
bool processAlive(pid_t pid)
{
    // No stat file (an unknown pid, or one already collected) counts as not alive.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The state letter follows the command name in parentheses; the search goes from the back
    // because the name itself may contain ')'. For "123 (sleep) S ...", close is 10 and the letter
    // at 12 is 'S', so the process is alive.
    const int close = text.lastIndexOf(')');
    return close >= 0 && text.size() > close + 2 && text.at(close + 2) != 'Z';
}

pid_t pidIn(const QString &file)
{
    QFile f(file);
    // Yields 0 both when the file cannot be opened and when its text is not a number, so callers
    // check for a value above 0.
    return f.open(QIODevice::ReadOnly) ? pid_t(f.readAll().trimmed().toInt()) : 0;
}

} // namespace

class TestToolRunner : public QObject
{
    Q_OBJECT

private:
    // One folder for all tests; scripts are rewritten under fixed names, so a later test replaces
    // an earlier test's script of the same name.
    QTemporaryDir dir;

private slots:
    // Held text from a previous test would otherwise lead the first line of the next, and
    // forwardLines copies its held bytes without a NUL, relying on the zeros left here.
    void init() { std::memset(g_szToolLineBuffer, 0, sizeof g_szToolLineBuffer); }

    void forwardLines_data()
    {
        // The text held in the buffer before the call; "left" is what the buffer holds afterwards.
        QTest::addColumn<QByteArray>("held");
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QList<QByteArray>>("sent");
        QTest::addColumn<QByteArray>("left");
        QTest::newRow("A CR B CR C") << QByteArray() << QByteArray("A\rB\rC") << QList<QByteArray>{"A", "B"}
                                     << QByteArray("C");
        QTest::newRow("held text leads") << QByteArray("C") << QByteArray("D\r") << QList<QByteArray>{"CD"}
                                         << QByteArray();
        QTest::newRow("two CRs: an empty line")
            << QByteArray() << QByteArray("A\r\r") << QList<QByteArray>{"A", ""} << QByteArray();
        // Only CR ends a line: the LF stays and starts the next line, and the last LF is held for
        // the next chunk.
        QTest::newRow("CR LF") << QByteArray() << QByteArray("X\r\nY\r\n") << QList<QByteArray>{"X", "\nY"}
                               << QByteArray("\n");
        // 600 held plus 500 new bytes do not fit together, so the held text goes out as one line
        // and the chunk as another, even without a CR.
        QTest::newRow("overflow: both whole")
            << QByteArray(600, 'a') << QByteArray(500, 'b')
            << QList<QByteArray>{QByteArray(600, 'a'), QByteArray(500, 'b')} << QByteArray();
        // Once held and new text overflow, the chunk is sent whole with its CR inside, not split
        // at it.
        QTest::newRow("overflow keeps CRs in the chunk")
            << QByteArray(600, 'a') << QByteArray(200, 'b') + "\r" + QByteArray(299, 'c')
            << QList<QByteArray>{QByteArray(600, 'a'), QByteArray(200, 'b') + "\r" + QByteArray(299, 'c')}
            << QByteArray();
        // 511 + 511 + the CR make 1023 bytes, which still join into one line.
        QTest::newRow("1023 in all still fits")
            << QByteArray(511, 'a') << QByteArray(511, 'b') + "\r"
            << QList<QByteArray>{QByteArray(511, 'a') + QByteArray(511, 'b')} << QByteArray();
        QTest::newRow("empty chunk sends nothing")
            << QByteArray("A") << QByteArray() << QList<QByteArray>{} << QByteArray("A");
    }
    void forwardLines()
    {
        QFETCH(QByteArray, held);
        QFETCH(QByteArray, chunk);
        QFETCH(QList<QByteArray>, sent);
        QFETCH(QByteArray, left);
        // The held bytes must stay shorter than the buffer so the zeros from init still end them.
        std::memcpy(g_szToolLineBuffer, held.constData(), size_t(held.size()));
        LineSink sink;
        ForwardToolOutputLines(chunk.constData(), &sink);
        QCOMPARE(sink.lines, sent);
        // The buffer is read as a C string, so only text up to its first NUL counts as left.
        QCOMPARE(QByteArray(g_szToolLineBuffer), left);
    }

    void runsTools_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("writes nothing") << QByteArray("exit 0") << QStringList() << QByteArray() << 0;
        QTest::newRow("both streams in one")
            << QByteArray("printf out; printf err >&2; exit 3") << QStringList() << QByteArray("outerr") << 3;
        // A NUL ends the text of the piece it stands in.
        QTest::newRow("NUL") << QByteArray("printf 'ab\\000cd'") << QStringList() << QByteArray("ab") << 0;
        // Output written in the last moment before the end is still collected.
        QTest::newRow("last words") << QByteArray("sleep 0.2; printf 'late'; exec 1>&-; exit 0") << QStringList()
                                    << QByteArray("late") << 0;
        // cat reads its input until it ends; the run finishing with no output shows the tool was
        // given an empty input rather than one left open.
        QTest::newRow("input is empty") << QByteArray("cat") << QStringList() << QByteArray() << 0;
        // Each argument must arrive as one word, untouched by a shell: spaces, quotes, a variable,
        // a command separator and an empty string all come back as written.
        QTest::newRow("arguments passed as they are")
            << QByteArray("printf '[%s]' \"$@\"") << QStringList{"a b", "\"q\"", "$HOME", ";ls", ""}
            << QByteArray("[a b][\"q\"][$HOME][;ls][]") << 0;
    }
    void runsTools()
    {
        QFETCH(QByteArray, script);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, output);
        QFETCH(int, exitCode);
        const QString tool = WriteScript(dir.path(), "tool.sh", script);
        // Preset values show that RunTool overwrites both output and code.
        QByteArray got = "stale";
        int code = -2;
        // A value that cancels nothing; the run must still finish and leave the flag at 0.
        g_bCancelToolRun = 5;
        // 1 means the tool could be started, whatever its own exit code.
        QCOMPARE(RunTool(args, &got, nullptr, tool, &code), 1);
        QCOMPARE(got, output);
        QCOMPARE(code, exitCode);
        QCOMPARE(g_bCancelToolRun, 0);
    }

    void megabytesOfOutput()
    {
        // Eight million bytes with no CR in them, so everything reaches the sink through overflow
        // lines and the buffer's tail.
        const QString tool = WriteScript(dir.path(), "big.sh", "head -c 8000000 /dev/zero | tr '\\0' 'a'");
        QByteArray got;
        LineSink sink;
        QCOMPARE(RunTool({}, &got, &sink, tool), 1);
        QCOMPARE(got.size(), 8000000);
        // Whatever is still held counts too: the sent lines plus the held tail must add up to the
        // full 8000000, with no byte lost.
        qint64 forwarded = std::strlen(g_szToolLineBuffer);
        for (const QByteArray &line : sink.lines)
            forwarded += line.size();
        QCOMPARE(forwarded, qint64(8000000));
    }

    void linesReachTheSinkWhileRunning()
    {
        // The sleep splits the output into two writes; lines from both must arrive in order with
        // nothing lost.
        const QString tool = WriteScript(dir.path(), "lines.sh", "printf 'one\\rtwo\\r'; sleep 0.3; printf 'three\\r'");
        LineSink sink;
        QCOMPARE(RunTool({}, nullptr, &sink, tool), 1);
        QCOMPARE(sink.lines, (QList<QByteArray>{"one", "two", "three"}));
    }

    void cannotStart_data()
    {
        QTest::addColumn<QString>("tool");
        // Three ways to fail: no file, a folder, and a file without the execute bit.
        QTest::newRow("missing") << dir.filePath("none");
        QTest::newRow("folder") << dir.path();
        QTest::newRow("not executable") << dir.filePath("plain.txt");
    }
    void cannotStart()
    {
        QFETCH(QString, tool);
        // Written in every row so that the "not executable" row has its file; a file created by
        // QFile has no execute permission.
        QFile plain(dir.filePath("plain.txt"));
        plain.open(QIODevice::WriteOnly);
        plain.write("echo hi\n");
        plain.close();
        QByteArray got = "stale";
        // 0 means the tool never started, and the output must be cleared rather than left as
        // "stale".
        QCOMPARE(RunTool({}, &got, nullptr, tool), 0);
        QVERIFY(got.isEmpty());
    }

    void cancelEndsTheWholeGroup()
    {
        // Stands in for an encoder that never ends and has started a helper of its own.
        const QString pidFile = dir.filePath("child.pid");
        // The background sleep is a grandchild of the run; its pid is written to a file so the
        // test can check it after the cancel.
        const QString tool = WriteScript(dir.path(), "hang.sh",
                                         "sleep 1000 & echo $! > '" + QFile::encodeName(pidFile)
                                             + "'; printf 'started\\r'; while :; do sleep 1; done");
        LineSink sink;
        // This timer fires only if RunTool keeps handling events while it waits.
        QTimer::singleShot(300, [] { g_bCancelToolRun = 1; });
        QByteArray got;
        int code = 0;
        QCOMPARE(RunTool({}, &got, &sink, tool, &code), 1);
        // -1 is the code of a cancelled run.
        QCOMPARE(code, -1);
        QCOMPARE(g_bCancelToolRun, 1); // kept for the caller to read
        QVERIFY(got.startsWith("started"));
        const pid_t child = pidIn(pidFile);
        QVERIFY(child > 0);
        // Polls until the helper is gone, so ending only the script's shell would fail here.
        QTRY_VERIFY(!processAlive(child));
    }

    void cancelGivenBeforeTheRun_data()
    {
        QTest::addColumn<bool>("kept"); // EarlierCancel::Kept, else Cleared
        QTest::addColumn<int>("flag");  // the flag as the run is asked for
        QTest::addColumn<bool>("runs");
        // A cancelled job leaves 1; a run that nobody can cancel still runs.
        QTest::newRow("fresh run after a cancel") << false << 1 << true;
        // The job's window took the cancel before the encoder could start.
        QTest::newRow("kept cancel") << true << 1 << false;
        // With Kept, only the value 1 stops the run; 0 and 2 let it start.
        QTest::newRow("kept, nothing given") << true << 0 << true;
        QTest::newRow("kept, another value") << true << 2 << true;
    }
    void cancelGivenBeforeTheRun()
    {
        QFETCH(bool, kept);
        QFETCH(int, flag);
        QFETCH(bool, runs);
        const QString marker = dir.filePath("ran");
        QFile::remove(marker);
        const QString tool = WriteScript(dir.path(), "marks.sh", "printf ran; : > '" + QFile::encodeName(marker) + "'");
        // The flag as it stands when the run is asked for.
        g_bCancelToolRun = flag;
        QByteArray got = "stale";
        int code = -2;
        QCOMPARE(RunTool({}, &got, nullptr, tool, &code, kept ? EarlierCancel::Kept : EarlierCancel::Cleared), 1);
        QCOMPARE(QFileInfo::exists(marker), runs);
        QCOMPARE(got, runs ? QByteArray("ran") : QByteArray());
        // A run stopped before it started reports -1, as a cancelled one does.
        QCOMPARE(code, runs ? 0 : -1);
        // Cleared leaves 0 whatever was given; Kept leaves the given value.
        QCOMPARE(g_bCancelToolRun, kept ? flag : 0);
        // Reset so that a kept 1 or 2 does not reach the next test.
        g_bCancelToolRun = 0;
    }

    void nothingOfARunOutlivesIt_data()
    {
        // Each script starts a helper in the background and notes its pid in PIDFILE.
        QTest::addColumn<QByteArray>("script"); // PIDFILE stands for where it notes its helper
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("exitCode");
        // The helper it started used to run on after the tool had ended.
        QTest::newRow("helper in the background")
            << QByteArray("( sleep 300 ) & echo $! > PIDFILE; exit 0") << QByteArray() << 0;
        // The escaped \$! is expanded by the inner shell, so the pid noted is that of the inner
        // shell's helper, two levels below the tool.
        QTest::newRow("helper of a helper")
            << QByteArray("sh -c \"( sleep 300 ) & echo \\$! > PIDFILE\"; printf made; exit 3") << QByteArray("made")
            << 3;
        // A helper still writing holds the output open; the run ends all the same.
        QTest::newRow("helper still writing")
            << QByteArray("( while :; do printf x; sleep 0.05; done ) & echo $! > PIDFILE; sleep 0.2; exit 0")
            << QByteArray("x") << 0;
    }
    void nothingOfARunOutlivesIt()
    {
        QFETCH(QByteArray, script);
        QFETCH(QByteArray, output);
        QFETCH(int, exitCode);
        const QString pidFile = dir.filePath("helper.pid");
        // Removed first so that a pid left from the previous row cannot be read.
        QFile::remove(pidFile);
        const QString tool =
            WriteScript(dir.path(), "leaves.sh", script.replace("PIDFILE", "'" + QFile::encodeName(pidFile) + "'"));
        QByteArray got;
        int code = -2;
        QCOMPARE(RunTool({}, &got, nullptr, tool, &code), 1);
        const pid_t helper = pidIn(pidFile);
        QVERIFY(helper > 0);
        // Whatever happens below, no helper of this test runs on.
        const auto reap = qScopeGuard([helper] {
            if (processAlive(helper))
                ::kill(helper, SIGKILL);
        });
        QTRY_VERIFY(!processAlive(helper));
        // startsWith, because a helper still writing may add more "x" before it is ended.
        QVERIFY2(got.startsWith(output), got.constData());
        QCOMPARE(code, exitCode);
    }

    void otherCancelValuesStopNothing()
    {
        const QString tool = WriteScript(dir.path(), "short.sh", "sleep 0.4; printf done");
        // 2 is set mid-run; only 1 cancels, so the script runs to its end.
        QTimer::singleShot(100, [] { g_bCancelToolRun = 2; });
        QByteArray got;
        QCOMPARE(RunTool({}, &got, nullptr, tool), 1);
        QCOMPARE(got, QByteArray("done"));
    }

    void windowsStayResponsive()
    {
        const QString tool = WriteScript(dir.path(), "slow.sh", "sleep 0.5");
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        // 50 ms ticks during a 0.5 s run: three or more show that events were handled while
        // RunTool waited.
        timer.start(50);
        QCOMPARE(RunTool({}, nullptr, nullptr, tool), 1);
        QVERIFY(ticks >= 3);
    }

    void parseFontList_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QStringList>("names");
        // A name is read only from lines beginning, after any leading blanks, with "Font:"; the CR
        // of a CR LF line is not part of the name.
        QTest::newRow("crlf") << QByteArray("  Font: Arial\r\n    family: Arial\r\n  Font: Arial-Black\r\n")
                              << QStringList{"Arial", "Arial-Black"};
        QTest::newRow("lf") << QByteArray("  Font: DejaVu-Sans\n  Font: DejaVu-Serif\n")
                            << QStringList{"DejaVu-Sans", "DejaVu-Serif"};
        QTest::newRow("at the very start") << QByteArray("Font: First\n") << QStringList{"First"};
        QTest::newRow("last without line end") << QByteArray("Font: A\nFont: B") << QStringList{"A", "B"};
        // Exactly one space after the colon is dropped; the rest stays, so "Font:  A " yields " A
        // ". A repeated name is kept.
        QTest::newRow("kept as written") << QByteArray("Font:  A \nFont: A\n") << QStringList{" A ", "A"};
        QTest::newRow("none") << QByteArray("Path: /etc/fonts\n") << QStringList{};
        // "Font:" must match its case.
        QTest::newRow("case matters") << QByteArray("font: A\n") << QStringList{};
    }
    void parseFontList()
    {
        QFETCH(QByteArray, output);
        QFETCH(QStringList, names);
        QCOMPARE(ParseFontList(output), names);
    }

    void parseRecordedFontList_data()
    {
        QTest::addColumn<QString>("recording");
        QTest::addColumn<int>("count");
        // The list must start with the first and end with the last of these, and contain each of
        // them.
        QTest::addColumn<QStringList>("some"); // the first, names from each "Path:" part, the last
        // ImageMagick 6.9.11 as the distribution ships it, LF-ended.
        QTest::newRow("whole list, LF") << "convert-list-font.txt" << 135
                                        << QStringList{"AvantGarde-Book", "Times-Roman",      "C059-BdIta",
                                                       "DejaVu-Sans",     "DejaVu-Sans-Bold", "Z003-MediumItalic"};
        // Its first two entries of each part, CR LF-ended as the tool writes them elsewhere.
        QTest::newRow("part, CR LF") << "convert-list-font-crlf.txt" << 4
                                     << QStringList{"AvantGarde-Book", "AvantGarde-BookOblique", "C059-BdIta",
                                                    "C059-Bold"};
    }
    void parseRecordedFontList()
    {
        QFETCH(QString, recording);
        QFETCH(int, count);
        QFETCH(QStringList, some);
        // Recordings come from the folder named by VIDORIA_TEST_DATA.
        QFile file(QDir(qEnvironmentVariable("VIDORIA_TEST_DATA")).filePath(recording));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QStringList names = ParseFontList(file.readAll());
        QCOMPARE(names.size(), count);
        QCOMPARE(names.first(), some.first());
        QCOMPARE(names.last(), some.last());
        for (const QString &name : some)
            QVERIFY2(names.contains(name), qPrintable(name));
        // Every name is one the tool takes after -font: no blanks, no line ends.
        static const QRegularExpression blank(QStringLiteral("\\s"));
        for (const QString &name : names)
            QVERIFY2(!name.isEmpty() && !name.contains(blank), qPrintable(name));
    }

    void loadFontListFromTheImageTool()
    {
        // Cleared first, so a non-empty list shows that this call filled it.
        g_FontNames.clear();
        // The image tool found by the build, run for real.
        g_strImageToolPath = QStringLiteral(VIDORIA_IMAGE_TOOL_PATH);
        // 1 means names were read.
        QCOMPARE(LoadFontList(), 1);
        QVERIFY(!g_FontNames.isEmpty());
        for (const QString &name : g_FontNames)
            QVERIFY2(!name.contains('\r') && !name.contains('\n') && !name.isEmpty(), qPrintable(name));
    }

    void loadFontListFailures_data()
    {
        // An empty script stands for a path to a file that does not exist.
        QTest::addColumn<QByteArray>("script"); // empty: the tool cannot be started
        QTest::newRow("cannot start") << QByteArray();
        QTest::newRow("no fonts listed") << QByteArray("echo 'convert: unable to read font'");
    }
    void loadFontListFailures()
    {
        QFETCH(QByteArray, script);
        g_FontNames.clear();
        g_strImageToolPath =
            script.isEmpty() ? dir.filePath("missing-tool") : WriteScript(dir.path(), "nofonts.sh", script);
        // Both a tool that cannot start and one that lists no font give 0 and leave the list
        // empty.
        QCOMPARE(LoadFontList(), 0);
        QVERIFY(g_FontNames.isEmpty());
    }
};

// A full application, which the message windows and timers above need.
QTEST_MAIN(TestToolRunner)
#include "tst_toolrunner.moc"

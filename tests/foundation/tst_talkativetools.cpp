// A tool that writes without end costs the program a bounded amount of
// memory and never holds it up: what the progress and the messages need is
// kept, a Cancel still ends the job, and a run whose tool writes past any real
// tool's output is ended with a message. The stand-ins are tools that print
// without end (a broken build of the tool, one stuck in a warning loop).
#include "core/appsettings.h"
#include "core/fontlist.h"
#include "core/tooloutput.h"
#include "core/toolrunner.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/support/testsupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A progress line as the encoder writes it, ended by CR.
const QByteArray kProgress = "frame=    9 fps=0.0 q=0.0 size=       0kB time=00:00:01.50 bitrate=N/A speed=3x";

// Writes bytes bytes of output lines, the last one cut off where the count ends.
QByteArray lines(const QByteArray &line, qsizetype bytes)
{
    QByteArray text;
    while (text.size() < bytes)
        text += line + '\n';
    text.truncate(bytes);
    return text;
}

// The last stretch of output as it is kept: from its first line start.
QByteArray lastStretch(const QByteArray &output)
{
    const QByteArray last = output.right(KeptToolOutput::kTailBytes);
    const qsizetype cr = last.indexOf('\r');
    const qsizetype lf = last.indexOf('\n');
    const qsizetype end = cr < 0 ? lf : lf < 0 ? cr : qMin(cr, lf);
    return last.mid(end + 1);
}

} // namespace

class TestTalkativeTools : public QObject
{
    Q_OBJECT

    QTemporaryDir fixtures;
    QString picture;
    QString tone;

private slots:
    void initTestCase()
    {
        picture = MakeSourcePicture(fixtures.path(), "still.jpg", 64, 48);
        tone = MakeAudio(fixtures.path(), "tone.mp3", 3.0);
        QVERIFY(!picture.isEmpty() && !tone.isEmpty());
    }

    void keptOutput_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QByteArray>("expected");
        const qsizetype whole = KeptToolOutput::kWholeBytes;
        const qsizetype tail = KeptToolOutput::kTailBytes;
        QTest::newRow("short: all of it") << QByteArray("a\r\nb\rc") << QByteArray("a\r\nb\rc");
        const QByteArray exactlyWhole = lines("font", whole);
        QTest::newRow("as long as is kept whole") << exactlyWhole << exactlyWhole;
        // Past the whole and the stretch kept at the end: the opening to its
        // last line end, the marked line, the last stretch from a line start.
        const QByteArray opening = lines("frame", whole - 3) + "x\nyz";
        const QByteArray end = lines("last", 3 * tail) + "final time=00:00:09.00\n";
        const QByteArray refused = "out.webm: Permission denied";
        QTest::newRow("long, a marked line in the middle") << opening + "yz\n" + lines("spew", 5 * tail) + refused
                + "\n" + end << lines("frame", whole - 3) + "x\n" + refused + "\n" + lastStretch(end);
        // A line running on past the opening is looked at whole.
        QTest::newRow("long, the marked line begun in the opening")
            << lines("frame", whole - 9) + "\nout.webm" + ": Permission denied\n" + lines("spew", 5 * tail) + end
            << lines("frame", whole - 9) + "\n" + "out.webm: Permission denied\n" + lastStretch(end);
    }
    void keptOutput()
    {
        QFETCH(QByteArray, output);
        QFETCH(QByteArray, expected);
        KeptToolOutput kept({QByteArray(": Permission denied")});
        // In pieces as the runner reads them.
        for (qsizetype at = 0; at < output.size(); at += kToolReadSize)
            kept.Append(output.constData() + at, qMin(qsizetype(kToolReadSize), output.size() - at));
        const QByteArray text = kept.Text();
        QCOMPARE(text.size(), expected.size());
        QVERIFY(text == expected);
    }

    void encoderWritingWithoutEnd_data()
    {
        QTest::addColumn<QByteArray>("encoder");  // LAST stands for the file it writes
        QTest::addColumn<QString>("cancelAfter"); // empty: no Cancel
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<QByteArray>("printed"); // a line the driver prints
        const QByteArray spew = "exec yes \"$(printf '" + kProgress + "\\r')\"";
        // The progress still reads the time line (1.5 s of 3 s), and Cancel ends the job.
        QTest::newRow("cancelled") << spew << "2" << QByteArray("canceled") << QByteArray("progress: 50 %");
        // Past any real encoder's output, the run is ended and the user told.
        QTest::newRow("never ends") << spew << QString() << QByteArray("failed")
                                    << QByteArray("it wrote more than 256 MB of messages");
        // The refusal between long stretches of output is still found.
        QTest::newRow("refused between long stretches")
            << QByteArray("for last; do :; done; yes '" + kProgress
                          + "' | head -c 10000000; "
                            "echo \"$last: Permission denied\"; yes | head -c 1000000; exit 1")
            << QString() << QByteArray("permission-denied") << QByteArray("progress: 50 %");
    }
    void encoderWritingWithoutEnd()
    {
        QFETCH(QByteArray, encoder);
        QFETCH(QString, cancelAfter);
        QFETCH(QByteArray, result);
        QFETCH(QByteArray, printed);
        QTemporaryDir scripts;
        QTemporaryDir out;
        const QString script = WriteScript(scripts.path(), "encoder", encoder);
        const QString video = out.filePath("video.webm");
        QStringList args{"encode", picture, tone, "3", video, "--encoder", script};
        if (!cancelAfter.isEmpty())
            args << "--cancel-after" << cancelAfter;
        QProcess drive;
        drive.setProcessChannelMode(QProcess::MergedChannels);
        drive.start(qEnvironmentVariable("VIDORIA_DRIVE"), args);
        QVERIFY(drive.waitForStarted());
        const auto reap = qScopeGuard([&drive] {
            drive.kill();
            drive.waitForFinished();
        });
        // Only a guard against a job that never ends.
        QVERIFY(drive.waitForFinished(300000));
        const QByteArray text = drive.readAll();
        QVERIFY2(text.split('\n').contains("result: " + result), text.right(2000).constData());
        QVERIFY2(text.contains(printed), text.right(2000).constData());
        QVERIFY(!QFileInfo::exists(video));
        QCOMPARE(CountProcessesMentioning(out.path()), 0);
    }

    void imageToolWritingWithoutEndAtStart()
    {
        // The font list asked for at start-up, of a tool that lists one font without end.
        QTemporaryDir scripts;
        IsolatedSettings settings;
        g_strImageToolPath = WriteScript(scripts.path(), "convert", "exec yes 'Font: Spew'");
        g_FontNames.clear();
        StartFontList();
        QCOMPARE(LoadFontList(), 0);
        QVERIFY(g_FontNames.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTalkativeTools)
#include "tst_talkativetools.moc"

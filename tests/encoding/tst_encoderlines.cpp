/*
 * Tests the pieces that turn an encoder run into what the user sees. These are reading time= from
 * progress lines, the progress dialog's bar and percent, the command line built for each output
 * extension, and spotting a refused file or an unfinished output in the encoder's text. Two tests
 * run the real encoder through the fixtures: one compares the program's line with a plain one, the
 * other reads a finished video's length back. recordedRuns joins these on real outputs from the
 * data folder and feeds each one through the runner's line splitter into the dialog.
 */
#include "core/encoding/encodedvideocheck.h"
#include "core/encoding/encoderarguments.h"
#include "core/encoding/encoderreport.h"
#include "core/encoding/encodertime.h"
#include "core/toolrunner.h"
#include "platform/videostreamend.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/support/testsupport.h"
#include "ui/cvidoriavideobuildprogressdlg.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

class TestEncoderLines : public QObject
{
    Q_OBJECT

private slots:
    void parseEncoderTime_data();
    void parseEncoderTime();
    void progressLine_data();
    void progressLine();
    void argumentsByExtension_data();
    void argumentsByExtension();
    void pathsCannotBecomeOptionsOrPatterns();
    void looksAsGoodAsThePlainEncoderLine_data();
    void looksAsGoodAsThePlainEncoderLine();
    void videoReadBack();
    void ownReportLines_data();
    void ownReportLines();
    void recordedRuns_data();
    void recordedRuns();
};

void TestEncoderLines::parseEncoderTime_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<double>("seconds");
    // 00:01:30.00 is 90 s. The other fields on the line do not disturb the parse.
    QTest::newRow("progress line") << QByteArray(
        "frame=  540 fps= 54 q=2.0 size=  1024kB time=00:01:30.00 bitrate= 93.2kbits/s speed=9x")
                                   << 90.0;
    QTest::newRow("hours") << QByteArray("size=1kB time=01:02:03.50 bitrate=1") << 3723.5;
    QTest::newRow("zero") << QByteArray("size=1kB time=00:00:00.00 bitrate=1") << 0.0;
    QTest::newRow("not available") << QByteArray("size=N/A time=N/A bitrate=N/A") << 0.0;
    QTest::newRow("no time") << QByteArray("Input #0, mp3, from 'a.mp3':") << 0.0;
    // time= only counts after a blank, so a longer word ending in time is not read.
    QTest::newRow("no blank before time") << QByteArray("xtime=00:00:05.00") << 0.0;
    // Seen at the start of a run; the sign is read with the first field.
    QTest::newRow("negative start") << QByteArray("size=0kB time=-00:00:00.04 bitrate=") << 0.0;
    // Only two characters of hours are read, so 123 counts as 12 hours, which gives 12 × 3600 =
    // 43200.
    QTest::newRow("hours take two characters") << QByteArray(" time=123:00:00.00") << 12.0 * 3600;
    QTest::newRow("first of two") << QByteArray(" time=00:00:02.00 time=00:00:09.00") << 2.0;
}

void TestEncoderLines::parseEncoderTime()
{
    QFETCH(QByteArray, line);
    QFETCH(double, seconds);
    QCOMPARE(ParseEncoderTime(line.constData()), seconds);
}

void TestEncoderLines::progressLine_data()
{
    QTest::addColumn<double>("duration");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("maximum");
    // The bar counts hundredths of a second. Its maximum is the duration × 100 and its position is
    // the time × 100, so 90 s of 180 is 9000 of 18000, shown as 50 %.
    QTest::newRow("half of 180 s") << 180.0 << QByteArray(" time=00:01:30.00") << QStringLiteral("50 %") << 9000
                                   << 18000;
    QTest::newRow("zero changes nothing")
        << 180.0 << QByteArray(" time=00:00:00.00") << QStringLiteral("0 %") << 0 << 18000;
    QTest::newRow("N/A changes nothing") << 180.0 << QByteArray(" time=N/A") << QStringLiteral("0 %") << 0 << 18000;
    QTest::newRow("past the end shows full")
        << 180.0 << QByteArray(" time=00:04:00.00") << QStringLiteral("100 %") << 18000 << 18000;
    QTest::newRow("700 s, half way") << 700.0 << QByteArray(" time=00:05:50.00") << QStringLiteral("50 %") << 35000
                                     << 70000;
    // 66.7: truncating would show 66.
    QTest::newRow("rounds to nearest") << 3.0 << QByteArray(" time=00:00:02.00") << QStringLiteral("67 %") << 200
                                       << 300;
    // A duration of 0 must not divide: the bar stays empty and the text 0 %.
    QTest::newRow("duration 0") << 0.0 << QByteArray(" time=00:00:05.00") << QStringLiteral("0 %") << 0 << 1;
}

void TestEncoderLines::progressLine()
{
    QFETCH(double, duration);
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(int, maximum);
    // Each row gets a fresh dialog, so it starts from 0 % and one line alone moves the bar.
    // OnToolOutputLine receives the line's address as a WPARAM and must return 1.
    CVidoriaVideoBuildProgressDlg dialog(QStringLiteral("/tmp/p.bmp"), QStringLiteral("/tmp/a.mp3"), duration,
                                         QStringLiteral("/tmp/v.webm"));
    QVERIFY(dialog.Create());
    QCOMPARE(dialog.OnToolOutputLine(WPARAM(line.constData()), 0), LRESULT(1));
    QCOMPARE(dialog.PercentText(), text);
    QCOMPARE(dialog.ProgressBar()->value(), position);
    QCOMPARE(dialog.ProgressBar()->maximum(), maximum);
}

void TestEncoderLines::argumentsByExtension_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("webm");
    QTest::newRow("webm") << QStringLiteral("/v/out.webm") << true;
    QTest::newRow("WEBM in capitals") << QStringLiteral("/v/out.WEBM") << true;
    QTest::newRow("mpg") << QStringLiteral("/v/out.mpg") << false;
    QTest::newRow("other") << QStringLiteral("/v/out.avi") << false;
    QTest::newRow("none") << QStringLiteral("/v/out") << false;
    // Only the last extension counts, and case is ignored, as the WEBM row shows.
    QTest::newRow("webm only inside") << QStringLiteral("/v/out.webm.mpg") << false;
}

void TestEncoderLines::argumentsByExtension()
{
    QFETCH(QString, output);
    QFETCH(bool, webm);
    const QStringList arguments =
        BuildEncoderArguments(QStringLiteral("/p/pic.bmp"), QStringLiteral("/a/song.mp3"), 854, 480, output);
    // The still is read with image2 and -pattern_type none, so a % in its name is never a
    // frame-number pattern, and it loops forever. -format_whitelist limits which formats the audio
    // input may be read as.
    const QStringList inputs = {"-y", "-f", "image2", "-pattern_type", "none", "-loop", "1"};
    const QStringList sources = {"-i",
                                 "file:/p/pic.bmp",
                                 "-format_whitelist",
                                 "mp3,wav,ogg,flac,mov,aiff,aac,asf,matroska",
                                 "-i",
                                 "file:/a/song.mp3",
                                 "-map",
                                 "0:v:0",
                                 "-map",
                                 "1:a:0",
                                 "-s",
                                 "854x480"};
    QStringList expected = inputs;
    // For WebM, -framerate 6 comes before the inputs so the still is read at the output's rate.
    if (webm)
        expected << "-framerate"
                 << "6" << sources << "-r"
                 << "6"
                 << "-pix_fmt"
                 << "yuv420p"
                 << "-c:v"
                 << "vp8"
                 << "-c:a"
                 << "libvorbis";
    else
        expected << sources << "-r"
                 << "30"
                 << "-vb"
                 << "19000"
                 << "-c:v"
                 << "mpeg1video"
                 << "-c:a"
                 << "mp2";
    // For both kinds, -threads 1 follows the codecs. WebM's -qmin and -cpu-used follow it, and the
    // file:-prefixed output is always last.
    expected << "-threads"
             << "1";
    if (webm)
        expected << "-qmin"
                 << "2"
                 << "-cpu-used"
                 << "2";
    expected << "-shortest"
             << "file:" + output;
    QCOMPARE(arguments, expected);
}

void TestEncoderLines::pathsCannotBecomeOptionsOrPatterns()
{
    QTemporaryDir dir;
    // Moving into a temporary folder makes the relative names resolve against a known path, which
    // the checks rebuild with QDir.
    QVERIFY(QDir::setCurrent(dir.path()));
    // A relative name with a leading dash, one with a colon and one with a
    // file-number pattern: each must stay the one file it names.
    const QStringList arguments = BuildEncoderArguments(QStringLiteral("-x%d.bmp"), QStringLiteral("a:b.mp3"), 426, 240,
                                                        QStringLiteral("-out.mpg"));
    QVERIFY(arguments.contains("file:" + QDir(dir.path()).filePath("-x%d.bmp")));
    QVERIFY(arguments.contains("file:" + QDir(dir.path()).filePath("a:b.mp3")));
    QCOMPARE(arguments.last(), "file:" + QDir(dir.path()).filePath("-out.mpg"));
    // -pattern_type must come before the first -i, because an input option applies only to the
    // input that follows it.
    const int pattern = int(arguments.indexOf("-pattern_type"));
    QVERIFY(pattern >= 0 && pattern < arguments.indexOf("-i"));
    QCOMPARE(arguments[pattern + 1], QStringLiteral("none"));
}

void TestEncoderLines::looksAsGoodAsThePlainEncoderLine_data()
{
    QTest::addColumn<QString>("extension");
    QTest::newRow("webm") << QStringLiteral("webm");
    QTest::newRow("mpg") << QStringLiteral("mpg");
}

void TestEncoderLines::looksAsGoodAsThePlainEncoderLine()
{
    // The program reads the still at the output's rate, names every path
    // through the file protocol and encodes on one thread: its video must
    // hold the streams and the length of the plain line's and show the
    // picture at least as faithfully. The frames themselves may differ: the
    // plain line's change with the number of processor cores.
    QFETCH(QString, extension);
    QTemporaryDir dir;
    const QString picture = MakeSourcePicture(dir.path(), "still.bmp", 426, 240, "bmp24");
    const QString audio = MakeAudio(dir.path(), "tone.mp3", 2.3);
    QVERIFY(!picture.isEmpty() && !audio.isEmpty());
    const QString plain = dir.filePath("plain." + extension);
    const QString own = dir.filePath("own." + extension);
    QCOMPARE(RunProgram(EncoderPath(), BareEncoderArguments(picture, audio, 426, 240, plain)), 0);
    QCOMPARE(RunProgram(EncoderPath(), BuildEncoderArguments(picture, audio, 426, 240, own)), 0);
    // Lists codec and size for each stream in probe order. Audio streams have no size and show as
    // 0x0, so one comparison covers both stream kinds and picture sizes.
    const auto streams = [](const QString &video) {
        QStringList kinds;
        for (const QJsonValue &stream : ProbeMedia(video).value(QStringLiteral("streams")).toArray())
            kinds << stream[QStringLiteral("codec_name")].toString() + QLatin1Char(' ')
                    + QString::number(stream[QStringLiteral("width")].toInt()) + QLatin1Char('x')
                    + QString::number(stream[QStringLiteral("height")].toInt());
        return kinds;
    };
    QCOMPARE(streams(own), streams(plain));
    QCOMPARE(ProbeDuration(own), ProbeDuration(plain));
    const double plainPsnr = DecodedVideoPsnr(plain, picture);
    const double ownPsnr = DecodedVideoPsnr(own, picture);
    // The 30 dB floor catches a failed measurement, which gives 0. The program's video may then
    // fall at most 0.1 dB below the plain one.
    QVERIFY(plainPsnr > 30);
    QVERIFY2(ownPsnr >= plainPsnr - 0.1, qPrintable(QStringLiteral("%1 dB against %2").arg(ownPsnr).arg(plainPsnr)));
}

void TestEncoderLines::videoReadBack()
{
    // How far a finished video's stream reaches, read back from the file.
    QTemporaryDir dir;
    const QString picture = MakeSourcePicture(dir.path(), "still.bmp", 426, 240, "bmp24");
    const QString audio = MakeAudio(dir.path(), "tone.mp3", 2.0);
    for (const QString &extension : {QStringLiteral("mpg"), QStringLiteral("webm")}) {
        const QString video = dir.filePath("made." + extension);
        QCOMPARE(RunProgram(EncoderPath(), BuildEncoderArguments(picture, audio, 426, 240, video)), 0);
        double seconds = 0;
        QVERIFY(ReadVideoStreamEnd(video, &seconds));
        // Both formats must end within 0.5 s of the 2 s tone, since -shortest cuts them at the end
        // of the audio.
        QVERIFY2(qAbs(seconds - 2.0) < 0.5, qPrintable(QString::number(seconds)));
    }
    double seconds = -1;
    // A missing file, an audio file with no video stream and a text file named .webm must each
    // report false.
    QVERIFY(!ReadVideoStreamEnd(picture + ".missing", &seconds));
    QVERIFY(!ReadVideoStreamEnd(audio, &seconds)); // no video stream
    QFile text(dir.filePath("text.webm"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a video\n");
    text.close();
    QVERIFY(!ReadVideoStreamEnd(text.fileName(), &seconds));
}

void TestEncoderLines::ownReportLines_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("denied");
    QTest::addColumn<bool>("unfinished");
    // As ffmpeg 5.1 prints them for the output file and for an input.
    QTest::newRow("output refused") << QByteArray("Stream mapping:\nfile:/v/out.mpg: Permission denied\n") << true
                                    << false;
    // A refusal counts only when its line begins with one of the given files, either directly or
    // after the carriage return that ends a progress line. A file outside the list does not count.
    QTest::newRow("audio refused") << QByteArray("file:/a/song.mp3: Permission denied\n") << true << false;
    QTest::newRow("after a progress line")
        << QByteArray("frame=1 time=00:00:01.00 bitrate=1\rfile:/v/out.mpg: Permission denied\n") << true << false;
    QTest::newRow("another file") << QByteArray("file:/v/other.mpg: Permission denied\n") << false << false;
    // The audio's own tags as the encoder lists them: indented behind a key.
    QTest::newRow("tag with the words") << QByteArray("    title           : Song: Permission denied\n") << false
                                        << false;
    // Indented tag lines never count, even when the value names a given file or continues on a
    // second line.
    QTest::newRow("tag naming the output")
        << QByteArray("    title           : file:/v/out.mpg: Permission denied\n") << false << false;
    QTest::newRow("tag on a second line")
        << QByteArray("    comment         : x\n                    : file:/v/out.mpg: Permission denied\n"
                      "                    : Error writing trailer of file:/v/out.webm: No space left on device\n")
        << false << false;
    // An output counts as unfinished only when a trailer or close error names exactly the output
    // argument. A longer name such as out.webm.part does not match, and neither does the same text
    // inside a tag.
    QTest::newRow("trailer not written") << QByteArray(
        "frame=120 time=00:00:19.83 bitrate=14\rError writing trailer of file:/v/out.webm: "
        "No space left on device\n") << false
                                         << true;
    QTest::newRow("file not closed") << QByteArray("Error closing file file:/v/out.webm: No space left on device\n")
                                     << false << true;
    QTest::newRow("trailer of another file")
        << QByteArray("Error writing trailer of file:/v/out.webm.part: No space left on device\n") << false << false;
    QTest::newRow("tag with the trailer words")
        << QByteArray("    title           : Error writing trailer of file:/v/out.webm: No space left on device\n")
        << false << false;
}

void TestEncoderLines::ownReportLines()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, denied);
    QFETCH(bool, unfinished);
    // The list holds out.mpg, while the unfinished check is given out.webm, so each row tests the
    // two detectors against different files.
    const QStringList files = {"file:/p/pic.bmp", "file:/a/song.mp3", "file:/v/out.mpg"};
    QCOMPARE(ReportsPermissionDenied(output, files), denied);
    QCOMPARE(ReportsUnfinishedOutput(output, QStringLiteral("file:/v/out.webm")), unfinished);
}

void TestEncoderLines::recordedRuns_data()
{
    // Real runs of the encoder (tests/data/README.md); the partial file it
    // wrote and the audio are named under /tmp/vidoria-rec.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<double>("finalTime"); // of the final report
    QTest::addColumn<QString>("shown");    // the window's text after the progress lines, over 30 s
    QTest::addColumn<bool>("denied");
    QTest::addColumn<bool>("unfinished");
    QTest::newRow("WebM") << "ffmpeg-webm-run.txt"
                          << ".out.partial-Ab12Cd.webm"
                          << "tone.mp3" << 30.0 << "98 %" << false << false;
    QTest::newRow("MPEG-1") << "ffmpeg-mpg-run.txt"
                            << ".out.partial-Ab12Cd.mpg"
                            << "tone.mp3" << 30.03 << "60 %" << false << false;
    QTest::newRow("disk full") << "ffmpeg-disk-full-run.txt"
                               << "small/.full.partial-Ab12Cd.webm"
                               << "noise.wav" << 20.0 << "64 %" << false << true;
    // locked.mp3 is one of the listed files, so its refusal counts. The final time is 0 and the
    // window stays at 0 %.
    QTest::newRow("audio refused") << "ffmpeg-permission-denied-run.txt"
                                   << "denied.mpg"
                                   << "locked.mp3" << 0.0 << "0 %" << true << false;
    QTest::newRow("not audio") << "ffmpeg-failed-run.txt"
                               << ".out.partial-Ab12Cd.mpg"
                               << "text.mp3" << 0.0 << "0 %" << false << false;
}

void TestEncoderLines::recordedRuns()
{
    QFETCH(QString, fixture);
    QFETCH(QString, written);
    QFETCH(QString, audio);
    QFETCH(double, finalTime);
    QFETCH(QString, shown);
    QFETCH(bool, denied);
    QFETCH(bool, unfinished);
    QFile file(qEnvironmentVariable("VIDORIA_TEST_DATA") + QLatin1Char('/') + fixture);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray output = file.readAll();

    // Progress lines only move forward.
    double last = 0;
    // Times of 0, which come from N/A or from lines without time=, are skipped. Every positive
    // time must be at least the one before it.
    for (const QByteArray &line : EncoderOutputLines(output)) {
        const double t = ParseEncoderTime(line.constData());
        if (t > 0) {
            QVERIFY2(t >= last, line.constData());
            last = t;
        }
    }
    // The final report is the last time= in the whole output. Its offset points at the leading
    // blank, which the parser needs before time=.
    const int finalReport = int(output.lastIndexOf(" time="));
    const double reported = finalReport >= 0 ? ParseEncoderTime(output.constData() + finalReport) : 0.0;
    QVERIFY2(qAbs(reported - finalTime) < 1e-4, qPrintable(QString::number(reported))); // read in single precision

    const QString folder = QStringLiteral("file:/tmp/vidoria-rec/");
    QCOMPARE(ReportsPermissionDenied(output, {folder + written, folder + "still.bmp", folder + audio}), denied);
    QCOMPARE(ReportsUnfinishedOutput(output, folder + written), unfinished);

    // Through the runner's splitter, one piece per line as the encoder writes them.
    std::memset(g_szToolLineBuffer, 0, sizeof g_szToolLineBuffer);
    CVidoriaVideoBuildProgressDlg dialog(QStringLiteral("/tmp/p.bmp"), QStringLiteral("/tmp/a.mp3"), 30.0,
                                         QStringLiteral("/tmp/v.webm"));
    QVERIFY(dialog.Create());
    int from = 0;
    // A piece ends at each \r or \n, which stays part of it, or at the last byte, so a final line
    // with no line end is still passed on. from then marks the start of the next piece.
    for (int at = 0; at < output.size(); ++at) {
        if (output[at] == '\r' || output[at] == '\n' || at + 1 == output.size()) {
            ForwardToolOutputLines(output.mid(from, at + 1 - from).constData(), &dialog);
            from = at + 1;
        }
    }
    // The buffer is cleared both before the run and here. It holds a partial line between calls,
    // so without this a leftover could pass into a later test.
    std::memset(g_szToolLineBuffer, 0, sizeof g_szToolLineBuffer);
    QCOMPARE(dialog.PercentText(), shown);
}

QTEST_MAIN(TestEncoderLines)
#include "tst_encoderlines.moc"

/*
 * A table-driven test of JudgeBuild. Each row builds an EncoderRun from a recorded encoder output,
 * whether the encoder started and its exit code, adds a VideoCheck and a Cancel flag, and compares
 * the verdict's result and reason. The rows set the order of precedence: a failure to start wins
 * over Cancel. A refusal of a file the run was given also wins over Cancel. Cancel wins over every
 * other failure. A run that exits 0 with a good video is done unless its output reports the output
 * file unfinished.
 */
#include "core/encoding/buildverdict.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Where the recorded runs wrote and read (tests/data/README.md).
const QString kFolder = QStringLiteral("file:/tmp/vidoria-rec/");

// Reads a recorded run from the folder named by VIDORIA_TEST_DATA. A missing or unreadable file
// gives an empty array, which verdict() rejects and reports by the fixture's name.
QByteArray recorded(const QString &name)
{
    QFile file(qEnvironmentVariable("VIDORIA_TEST_DATA") + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestBuildVerdict : public QObject
{
    Q_OBJECT

private slots:
    void verdict_data();
    void verdict();
};

void TestBuildVerdict::verdict_data()
{
    // Rows with an empty fixture have no output at all, so their reasons carry no last lines.
    QTest::addColumn<QString>("fixture"); // recorded output, or empty
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("written"); // the partial file, under kFolder
    QTest::addColumn<QString>("audio");   // under kFolder
    QTest::addColumn<bool>("videoGood");
    QTest::addColumn<bool>("canceled");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("reason");

    // The TAG Ab12Cd must match the expression in verdict(), which turns each partial name into
    // the user's file name. For example, .out.partial-Ab12Cd.webm becomes out.webm.
    const QString webm = QStringLiteral(".out.partial-Ab12Cd.webm");
    const QString mpg = QStringLiteral(".out.partial-Ab12Cd.mpg");
    const QString full = QStringLiteral("small/.full.partial-Ab12Cd.webm");
    // Every failure reason ends with notMade. Only rows that have recorded output follow it with
    // lastLines and the tail of that output.
    const QString notMade = QStringLiteral("\n\nThe video was not made.");
    const QString lastLines = QStringLiteral("\n\nLast lines of the encoder output:\n");

    QTest::newRow("WebM run, reads back")
        << "ffmpeg-webm-run.txt" << true << 0 << webm << "tone.mp3" << true << false << BUILD_DONE << QString();
    QTest::newRow("MPEG-1 run, reads back")
        << "ffmpeg-mpg-run.txt" << true << 0 << mpg << "tone.mp3" << true << false << BUILD_DONE << QString();
    QTest::newRow("Cancel pressed while the video was checked")
        << "ffmpeg-mpg-run.txt" << true << 0 << mpg << "tone.mp3" << true << true << BUILD_CANCELED << QString();
    QTest::newRow("killed by Cancel") << "ffmpeg-webm-run.txt" << true << -1 << webm << "tone.mp3" << false << true
                                      << BUILD_CANCELED << QString();
    QTest::newRow("audio the encoder may not read")
        << "ffmpeg-permission-denied-run.txt" << true << 1 << mpg << "locked.mp3" << false << false
        << BUILD_PERMISSION_DENIED << QString();
    // The refusal wins even after a Cancel.
    QTest::newRow("refused and cancelled") << "ffmpeg-permission-denied-run.txt" << true << 1 << mpg << "locked.mp3"
                                           << false << true << BUILD_PERMISSION_DENIED << QString();
    // Only a run that failed was refused a file.
    QTest::newRow("refusal words from a run that ended well")
        << "ffmpeg-permission-denied-run.txt" << true << 0 << mpg << "locked.mp3" << true << false << BUILD_DONE
        << QString();
    // The recorded refusal names locked.mp3, but this run was given tone.mp3. The refusal is
    // therefore not about the run's own files, and the run counts as an ordinary failure with its
    // exit status.
    QTest::newRow("refused a file it was not given")
        << "ffmpeg-permission-denied-run.txt" << true << 1 << mpg << "tone.mp3" << false << false << BUILD_FAILED
        << QStringLiteral("The video encoder failed (exit status 1).") + notMade + lastLines
            + QStringLiteral("ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2026 the FFmpeg developers\n"
                             "Input #0, image2, from 'file:/tmp/vidoria-rec/still.bmp':\n"
                             "Duration: 00:00:00.04, start: 0.000000, bitrate: N/A\n"
                             "Stream #0:0: Video: bmp, bgr24, 640x360, 25 fps, 25 tbr, 25 tbn\n"
                             "file:/tmp/vidoria-rec/locked.mp3: Permission denied");
    QTest::newRow("audio that is not audio")
        << "ffmpeg-failed-run.txt" << true << 1 << mpg << "text.mp3" << false << false << BUILD_FAILED
        << QStringLiteral("The video encoder failed (exit status 1).") + notMade + lastLines
            + QStringLiteral("Input #0, image2, from 'file:/tmp/vidoria-rec/still.bmp':\n"
                             "Duration: 00:00:00.04, start: 0.000000, bitrate: N/A\n"
                             "Stream #0:0: Video: bmp, bgr24, 640x360, 25 fps, 25 tbr, 25 tbn\n"
                             "[mp3 @ 0x557360013140] Format mp3 detected only with low score of 1, misdetection "
                             "possible!\n"
                             "[mp3 @ 0x557360013140] Failed to read frame size: Could not seek to 1040.\n"
                             "file:/tmp/vidoria-rec/text.mp3: Invalid argument");
    // The disk filled while the end was written: status 0, a file that reads
    // back nearly to its end, and the lines name the user's file.
    QTest::newRow("disk full at the trailer")
        << "ffmpeg-disk-full-run.txt" << true << 0 << full << "noise.wav" << true << false << BUILD_FAILED
        << QStringLiteral("The video encoder could not finish writing the video.") + notMade + lastLines
            + QStringLiteral("frame=  112 fps= 19 q=32.0 size=     168kB time=00:00:18.50 bitrate=  74.3kbits/s "
                             "speed=3.12x\n"
                             "frame=  117 fps= 18 q=32.0 size=     168kB time=00:00:19.33 bitrate=  71.1kbits/s "
                             "speed=3.01x\n"
                             "Error writing trailer of file:/tmp/vidoria-rec/small/full.webm: No space left on "
                             "device\n"
                             "frame=  121 fps= 18 q=32.0 Lsize=     220kB time=00:00:20.00 bitrate=  90.1kbits/s "
                             "speed=2.98x\n"
                             "video:22kB audio:189kB subtitle:0kB other streams:0kB global headers:4kB muxing "
                             "overhead: 4.152604%\n"
                             "Error closing file file:/tmp/vidoria-rec/small/full.webm: No space left on device");
    QTest::newRow("disk full, cancelled") << "ffmpeg-disk-full-run.txt" << true << 0 << full << "noise.wav" << true
                                          << true << BUILD_CANCELED << QString();
    // Exit status 0 alone is not success. A video that fails the read-back check fails with that
    // check's problem text in the reason.
    QTest::newRow("status 0, the file does not read back")
        << "" << true << 0 << webm << "tone.mp3" << false << false << BUILD_FAILED
        << QStringLiteral("The video encoder ended, but the video file cannot be read as a video.") + notMade;
    QTest::newRow("died") << "" << true << -1 << webm << "tone.mp3" << false << false << BUILD_FAILED
                          << QStringLiteral("The video encoder ended unexpectedly.") + notMade;
    // The reason names the toolPath set in verdict(). The next row shows that Cancel does not turn
    // this into a cancellation.
    QTest::newRow("not started") << "" << false << -1 << webm << "tone.mp3" << false << false << BUILD_FAILED
                                 << QStringLiteral("The video encoder could not be started:\n/usr/bin/ffmpeg")
            + notMade;
    QTest::newRow("not started, Cancel pressed")
        << "" << false << -1 << webm << "tone.mp3" << false << true << BUILD_FAILED
        << QStringLiteral("The video encoder could not be started:\n"
                          "/usr/bin/ffmpeg")
            + notMade;
}

void TestBuildVerdict::verdict()
{
    QFETCH(QString, fixture);
    QFETCH(bool, started);
    QFETCH(int, exitCode);
    QFETCH(QString, written);
    QFETCH(QString, audio);
    QFETCH(bool, videoGood);
    QFETCH(bool, canceled);
    QFETCH(int, result);
    QFETCH(QString, reason);

    // Only the fields JudgeBuild is judged on are filled. A fixture that fails to load stops the
    // row at once instead of looking like a run with no output.
    EncoderRun run;
    run.toolPath = QStringLiteral("/usr/bin/ffmpeg");
    run.started = started;
    run.exitCode = exitCode;
    if (!fixture.isEmpty()) {
        run.output = recorded(fixture);
        QVERIFY2(!run.output.isEmpty(), qPrintable(fixture));
    }
    // outputArgument is derived from written by dropping the leading dot and the .partial-Ab12Cd
    // part. The match cannot cross a slash, so small/.full.partial-Ab12Cd.webm gives
    // small/full.webm, which is the name the disk-full output reports.
    run.writtenArgument = kFolder + written;
    // ".NAME.partial-TAG.EXT" stands for NAME.EXT.
    run.outputArgument =
        kFolder + QString(written).replace(QRegularExpression(QStringLiteral("\\.([^/]*)\\.partial-Ab12Cd")), "\\1");
    // The audio name decides whether a recorded refusal concerns a file this run was given.
    run.inputArguments = {kFolder + QStringLiteral("still.bmp"), kFolder + audio};
    VideoCheck check;
    // A video counts as checked only after a started run exited 0. A failed check carries the same
    // problem text that the read-back row expects in its reason.
    check.checked = exitCode == 0 && started;
    check.good = videoGood;
    if (!videoGood)
        check.problem = QStringLiteral("the video file cannot be read as a video");

    const BuildVerdict verdict = JudgeBuild(run, check, canceled);
    QCOMPARE(verdict.result, result);
    QCOMPARE(verdict.reason, reason);
}

QTEST_MAIN(TestBuildVerdict)
#include "tst_buildverdict.moc"

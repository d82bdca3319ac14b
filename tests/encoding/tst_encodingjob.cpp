#include "core/appsettings.h"
#include "core/encoding/createroad.h"
#include "core/mediatables.h"
#include "core/picture/fittedpicture.h"
#include "core/picture/picturepreparer.h"
#include "core/picture/textoverlaysettings.h"
#include "core/toolrunner.h"
#include "core/toolsizes.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/support/privatemounts.h"
#include "tests/support/testsupport.h"
#include "ui/cvidoriavideobuildprogressdlg.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace {

struct JobRun
{
    int result = 0;
    QStringList texts;     // every percentage or end text shown, in order
    qint64 endTextMs = -1; // how long the last text stood before the window ended
};

// Calls act once, when the watched window is first shown.
class FirstShow : public QObject
{
public:
    FirstShow(QWidget *window, std::function<void()> act)
        : action(std::move(act))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && action)
            std::exchange(action, nullptr)();
        return false;
    }

private:
    std::function<void()> action;
};

enum class CancelWhen {
    AtFirstProgress, // the encoder is under way
    AsItOpens,       // the window is shown; the encoder has not started
};

// Runs the progress window as the create request does. cancelHow, when
// given, stops the job at the moment `when` names: "button", "close" or "escape".
JobRun runJob(const QString &picture, const QString &audio, double duration, const QString &output,
              const QString &cancelHow = QString(), CancelWhen when = CancelWhen::AtFirstProgress)
{
    JobRun run;
    CVidoriaVideoBuildProgressDlg dialog(picture, audio, duration, output);
    QElapsedTimer sinceText;
    auto cancel = [&] {
        if (cancelHow == QLatin1String("button")) {
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton); // twice: no more effect
        } else if (cancelHow == QLatin1String("close")) {
            dialog.close();
        } else {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        }
    };
    bool cancelled = false;
    QObject::connect(&dialog, &CVidoriaVideoBuildProgressDlg::percentTextChanged, &dialog, [&](const QString &text) {
        run.texts.append(text);
        sinceText.start();
        if (cancelHow.isEmpty() || when != CancelWhen::AtFirstProgress || cancelled || text == QLatin1String("0 %"))
            return;
        cancelled = true;
        cancel();
    });
    // The modal loop shows the window before it delivers the job's start.
    FirstShow opened(&dialog, [&] {
        if (!cancelHow.isEmpty() && when == CancelWhen::AsItOpens)
            cancel();
    });
    run.result = dialog.DoModal();
    run.endTextMs = sinceText.isValid() ? sinceText.elapsed() : -1;
    return run;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The files a job writes before its video is judged done.
QStringList partialFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.partial-*")}, QDir::Files | QDir::Hidden | QDir::System);
}

QJsonObject streamOfType(const QJsonObject &probe, const QString &type)
{
    for (const QJsonValue &stream : probe.value(QStringLiteral("streams")).toArray()) {
        if (stream.toObject().value(QStringLiteral("codec_type")).toString() == type)
            return stream.toObject();
    }
    return QJsonObject();
}

} // namespace

class TestEncodingJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyOutputIsARealVideo_data();
    void everyOutputIsARealVideo();
    void unknownDurationStillEnds();
    void coverArtDoesNotReplaceThePicture();
    void oddPathsNameTheirOwnFiles();
    void anEarlierLongerRunDoesNotFailTheNext();
    void anEarlierRunsTailIsNotThisRunsProgress();
    void driverPrintsProgressAndResult_data();
    void driverPrintsProgressAndResult();
    void cancelLeavesNothing_data();
    void cancelLeavesNothing();
    void cancelBeforeTheEncoderStarts_data();
    void cancelBeforeTheEncoderStarts();
    void aCancelSpoilsNoLaterRun_data();
    void aCancelSpoilsNoLaterRun();
    void unwritableFolderIsPermissionDenied();
    void failedRunsAreNeverDone_data();
    void failedRunsAreNeverDone();
    void encoderThatCannotStartKeepsAnOldFile();
    void tagsDoNotDecideTheResult_data();
    void tagsDoNotDecideTheResult();
    void fullDiskWhileTheEndIsWritten();
    void listsNamedLikeSongsAreRefused_data();
    void listsNamedLikeSongsAreRefused();
    void linksAtTheOutputAreReplaced_data();
    void linksAtTheOutputAreReplaced();
    void theOutputIsNeverAnInput_data();
    void theOutputIsNeverAnInput();
    void theDisplayPictureIsNeverTheOutput_data();
    void theDisplayPictureIsNeverTheOutput();
    void outputThatIsNotAFileIsLeftAlone_data();
    void outputThatIsNotAFileIsLeftAlone();

private:
    QTemporaryDir dir;
    std::unique_ptr<IsolatedSettings> settings;
    // Inputs made once and only read by the tests.
    QTemporaryDir fixtures;
    QString smallStill;   // 426x240, 24-bit BMP: the smallest preset's size
    QString largeStill;   // 1280x720, 24-bit BMP: the largest
    QString twoSeconds;   // tone, MP3
    QString threeSeconds; // tone, WAV
    QString eightSeconds; // tone, MP3
    QString longAudio;    // ten minutes of tone, WAV
};

void TestEncodingJob::initTestCase()
{
    QVERIFY(fixtures.isValid());
    smallStill = MakeSourcePicture(fixtures.path(), "small.bmp", 426, 240, "bmp24");
    largeStill = MakeSourcePicture(fixtures.path(), "large.bmp", 1280, 720, "bmp24");
    twoSeconds = MakeAudio(fixtures.path(), "two.mp3", 2.0);
    threeSeconds = MakeAudio(fixtures.path(), "three.wav", 3.0);
    eightSeconds = MakeAudio(fixtures.path(), "eight.mp3", 8.0);
    longAudio = MakeAudio(fixtures.path(), "long.wav", 600.0);
    for (const QString &made : {smallStill, largeStill, twoSeconds, threeSeconds, eightSeconds, longAudio})
        QVERIFY(!made.isEmpty());
}

void TestEncodingJob::init()
{
    settings = std::make_unique<IsolatedSettings>();
    g_strEncoderPath = EncoderPath();
    g_strImageToolPath = QStringLiteral(VIDORIA_IMAGE_TOOL_PATH);
}

void TestEncodingJob::cleanup()
{
    // Whatever a job ended with, its partial file is gone.
    QCOMPARE(partialFiles(dir.path()), QStringList());
}

void TestEncodingJob::everyOutputIsARealVideo_data()
{
    QTest::addColumn<int>("sizeIndex");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("picture"); // "fitted", "caption" or "alpha"
    QTest::addColumn<QString>("audio");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::newRow("1280x720 webm, fitted jpg, mp3") << 0 << "webm"
                                                    << "fitted"
                                                    << "mp3" << 44100 << 2;
    QTest::newRow("854x480 webm, caption, wav 8 kHz mono") << 1 << "webm"
                                                           << "caption"
                                                           << "wav" << 8000 << 1;
    QTest::newRow("640x360 webm, alpha bmp, ogg 48 kHz") << 2 << "webm"
                                                         << "alpha"
                                                         << "ogg" << 48000 << 2;
    QTest::newRow("426x240 webm, fitted, flac 96 kHz 5.1") << 3 << "webm"
                                                           << "fitted"
                                                           << "flac" << 96000 << 6;
    QTest::newRow("1280x720 mpg, caption, m4a") << 0 << "mpg"
                                                << "caption"
                                                << "m4a" << 44100 << 2;
    QTest::newRow("854x480 mpg, fitted, ogg 22 kHz mono") << 1 << "mpg"
                                                          << "fitted"
                                                          << "ogg" << 22050 << 1;
    QTest::newRow("640x360 mpg, alpha bmp, wav 96 kHz") << 2 << "mpg"
                                                        << "alpha"
                                                        << "wav" << 96000 << 2;
    QTest::newRow("426x240 mpg, caption, aiff 5.1") << 3 << "mpg"
                                                    << "caption"
                                                    << "aiff" << 48000 << 6;
}

void TestEncodingJob::everyOutputIsARealVideo()
{
    QFETCH(int, sizeIndex);
    QFETCH(QString, extension);
    QFETCH(QString, picture);
    QFETCH(QString, audio);
    QFETCH(int, rate);
    QFETCH(int, channels);
    g_nTargetVideoSize = sizeIndex;
    const int width = g_VideoSizePresets[sizeIndex].width;
    const int height = g_VideoSizePresets[sizeIndex].height;
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));

    MessageCatcher messages;
    QString still;
    PicturePreparer preparer;
    if (picture == QLatin1String("alpha")) {
        still = MakeSourcePicture(dir.path(), tag + ".bmp", width, height, "bmp32");
    } else {
        const QString source = MakeSourcePicture(dir.path(), tag + ".jpg", 1000, 1000);
        TextOverlaySettings caption;
        caption.enabled = 1;
        caption.text = QStringLiteral("A caption\r\non two lines");
        QVERIFY(
            preparer.SetPicture(nullptr, nullptr, source, picture == QLatin1String("caption") ? &caption : nullptr));
        still = preparer.GetDisplayPicture();
    }
    QVERIFY(QFileInfo::exists(still));
    const QString sound = MakeAudio(dir.path(), tag + "." + audio, 2.0, rate, channels);
    QVERIFY(!sound.isEmpty());
    const double duration = ProbeDuration(sound);
    QVERIFY(duration > 1.5);
    const QString output = dir.filePath(tag + " out." + extension);

    const JobRun run = runJob(still, sound, duration, output);
    QCOMPARE(run.result, BUILD_DONE);
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.value(0).text));
    QCOMPARE(run.texts.last(), QStringLiteral("100 %"));
    QVERIFY2(run.endTextMs >= 450, qPrintable(QString::number(run.endTextMs))); // the end text stands half a second

    const QJsonObject probe = ProbeMedia(output);
    const QJsonObject video = streamOfType(probe, "video");
    const QJsonObject sounds = streamOfType(probe, "audio");
    const bool webm = extension == QLatin1String("webm");
    QCOMPARE(probe.value("format").toObject().value("format_name").toString(),
             webm ? QStringLiteral("matroska,webm") : QStringLiteral("mpeg"));
    QCOMPARE(video.value("codec_name").toString(), webm ? QStringLiteral("vp8") : QStringLiteral("mpeg1video"));
    QCOMPARE(sounds.value("codec_name").toString(), webm ? QStringLiteral("vorbis") : QStringLiteral("mp2"));
    QCOMPARE(video.value("width").toInt(), width);
    QCOMPARE(video.value("height").toInt(), height);
    QCOMPARE(video.value("r_frame_rate").toString(), webm ? QStringLiteral("6/1") : QStringLiteral("30/1"));
    const double made = probe.value("format").toObject().value("duration").toString().toDouble();
    QVERIFY2(qAbs(made - duration) <= 0.5, qPrintable(QStringLiteral("%1 against %2").arg(made).arg(duration)));
}

void TestEncodingJob::unknownDurationStillEnds()
{
    // The probe could not measure the audio: no percentage can be had, and
    // the job still ends done with its full bar.
    g_nTargetVideoSize = 3;
    MessageCatcher messages;
    const JobRun run = runJob(smallStill, twoSeconds, 0.0, dir.filePath("zero.mpg"));
    QCOMPARE(run.result, BUILD_DONE);
    QCOMPARE(run.texts.last(), QStringLiteral("100 %"));
    for (const QString &text : run.texts.mid(0, run.texts.size() - 1))
        QCOMPARE(text, QStringLiteral("0 %")); // every progress line while it runs
    QVERIFY(messages.shown.isEmpty());
}

void TestEncodingJob::coverArtDoesNotReplaceThePicture()
{
    // ffmpeg otherwise takes the largest picture of all inputs as the video.
    const QString cover = MakeSourcePicture(dir.path(), "cover.jpg", 1600, 1600);
    const QString withCover = MakeAudioWithCover(dir.path(), "covered.mp3", 2.0, cover);
    const QString &plain = twoSeconds;
    QVERIFY(!withCover.isEmpty() && !plain.isEmpty());
    g_nTargetVideoSize = 3;
    const QString a = dir.filePath("covered.webm");
    const QString b = dir.filePath("uncovered.webm");
    QCOMPARE(runJob(smallStill, withCover, ProbeDuration(withCover), a).result, BUILD_DONE);
    QCOMPARE(runJob(smallStill, plain, ProbeDuration(plain), b).result, BUILD_DONE);
    QCOMPARE(DecodedVideoMd5(a), DecodedVideoMd5(b));
}

void TestEncodingJob::oddPathsNameTheirOwnFiles()
{
    // A dash in front, a colon and a file-number pattern, given relative:
    // each must stay the file it names, not an option, a protocol or a sequence.
    QTemporaryDir odd;
    QVERIFY(QDir::setCurrent(odd.path()));
    g_nTargetVideoSize = 3;
    QVERIFY(QFile::copy(smallStill, odd.filePath("plain.bmp")));
    QVERIFY(QFile::copy(odd.filePath("plain.bmp"), odd.filePath("-still %d.bmp")));
    // What reading the name as a pattern would find instead.
    QVERIFY(!MakeSourcePicture(odd.path(), "other.bmp", 300, 500, "bmp32").isEmpty());
    QVERIFY(QFile::copy(odd.filePath("other.bmp"), odd.filePath("-still 1.bmp")));
    QVERIFY(QFile::copy(twoSeconds, odd.filePath("a:b.mp3")));

    QCOMPARE(runJob("-still %d.bmp", "a:b.mp3", 2.0, "-out.webm").result, BUILD_DONE);
    QCOMPARE(runJob(odd.filePath("plain.bmp"), odd.filePath("a:b.mp3"), 2.0, odd.filePath("plain.webm")).result,
             BUILD_DONE);
    QVERIFY(QFileInfo(odd.filePath("-out.webm")).size() > 0);
    QCOMPARE(DecodedVideoMd5(odd.filePath("-out.webm")), DecodedVideoMd5(odd.filePath("plain.webm")));
    QDir::setCurrent(QDir::tempPath());
}

void TestEncodingJob::anEarlierLongerRunDoesNotFailTheNext()
{
    // The runner's line buffer keeps the tail of the last run, final time and all.
    g_nTargetVideoSize = 3;
    const QString longer = MakeAudio(dir.path(), "longer.mp3", 12.0);
    const QString &shorter = twoSeconds;
    MessageCatcher messages;
    QCOMPARE(runJob(smallStill, longer, ProbeDuration(longer), dir.filePath("longer.webm")).result, BUILD_DONE);
    QCOMPARE(runJob(smallStill, shorter, ProbeDuration(shorter), dir.filePath("shorter.webm")).result, BUILD_DONE);
    QVERIFY(messages.shown.isEmpty());
}

void TestEncodingJob::anEarlierRunsTailIsNotThisRunsProgress()
{
    // The tail of an earlier run's final report, with its time, still waits in
    // the runner's line buffer; it leads this run's first line.
    std::strcpy(g_szToolLineBuffer, "\nframe=72 fps=0.0 q=0.0 Lsize=1kB time=00:00:12.00 bitrate=1");
    QTemporaryDir scripts;
    // Stands for an encoder that reports one second of its two and fails.
    g_strEncoderPath = WriteScript(scripts.path(), "encoder", "printf 'frame=6 time=00:00:01.00 bitrate=1\\r'; exit 1");
    MessageCatcher messages;
    const JobRun run = runJob(dir.filePath("none.bmp"), dir.filePath("none.mp3"), 2.0, dir.filePath("stale.mpg"));
    QCOMPARE(run.result, BUILD_FAILED);
    QCOMPARE(run.texts, (QStringList{"0 %", "50 %"}));
}

void TestEncodingJob::driverPrintsProgressAndResult_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name"); // of the video
    QTest::newRow("encode") << "encode"
                            << "drive.mpg";
    QTest::newRow("make") << "make"
                          << "drive make.mpg";
    // As long as a name can be: the hidden name it is written under first is shortened to fit.
    QTest::newRow("make, a name of 255 bytes") << "make" << QString(251, u'n') + ".mpg";
}

void TestEncodingJob::driverPrintsProgressAndResult()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    const QString drive = qEnvironmentVariable("VIDORIA_DRIVE");
    QByteArray output;
    QCOMPARE(RunProgram(drive, {command, smallStill, twoSeconds, "3", dir.filePath(name)}, &output), 0);
    const QList<QByteArray> lines = output.split('\n');
    QVERIFY2(lines.contains("progress: 0 %") && lines.contains("progress: 100 %"), output.constData());
    QVERIFY2(lines.contains("result: done"), output.constData());
    QVERIFY(QFileInfo(dir.filePath(name)).size() > 0);
    // The length the probe measured, as the encoder's prober reads it; it
    // was printed as 0.000 when read before the probe ran.
    const QByteArray durationLine = output.mid(output.indexOf("duration: ")).split('\n').first();
    const double printed = durationLine.mid(int(std::strlen("duration: "))).toDouble();
    QVERIFY2(qAbs(printed - ProbeDuration(twoSeconds)) < 0.05, durationLine.constData());
    QFile::remove(dir.filePath(name));
}

void TestEncodingJob::cancelLeavesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("earlier"); // what stood at the output before; empty for nothing
    QTest::newRow("Cancel button, pressed twice") << "button" << QByteArray();
    QTest::newRow("close box") << "close" << QByteArray();
    QTest::newRow("Escape") << "escape" << QByteArray();
    // The encoder used to overwrite the earlier video as it began, and the cancel removed what was left.
    QTest::newRow("Cancel over an earlier video") << "button" << QByteArray("an earlier video");
}

void TestEncodingJob::cancelLeavesNothing()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, earlier);
    g_nTargetVideoSize = 0;
    MessageCatcher messages;
    const QString output = dir.filePath("cancelled " + how + ".mpg");
    if (!earlier.isEmpty())
        QVERIFY(writeFile(output, earlier));

    const JobRun run = runJob(largeStill, longAudio, 600.0, output, how);
    QCOMPARE(run.result, BUILD_CANCELED);
    QCOMPARE(run.texts.last(), QStringLiteral("*** Canceled ***"));
    QVERIFY2(run.endTextMs >= 900, qPrintable(QString::number(run.endTextMs)));
    if (earlier.isEmpty())
        QVERIFY(!QFileInfo::exists(output));
    else
        QCOMPARE(contentOf(output), earlier);
    QCOMPARE(CountProcessesMentioning(longAudio), 0); // no encoder left running
    QVERIFY(messages.shown.isEmpty());
    QFile::remove(output);
}

void TestEncodingJob::cancelBeforeTheEncoderStarts_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("throughDriver"); // the driver's --cancel-after 0, else the window's own controls
    // Given as the window opened, the cancel was cleared as the encoder
    // started: the job ended done and replaced the earlier video.
    QTest::newRow("Cancel button") << "button" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("close box") << "close" << false;
    QTest::newRow("driver, make --cancel-after 0") << "button" << true;
}

void TestEncodingJob::cancelBeforeTheEncoderStarts()
{
    QFETCH(QString, how);
    QFETCH(bool, throughDriver);
    g_nTargetVideoSize = 3;
    const QString output = dir.filePath("early " + how + (throughDriver ? " driver" : "") + ".webm");
    const QByteArray earlier("an earlier video");
    QVERIFY(writeFile(output, earlier));

    if (throughDriver) {
        QByteArray printed;
        QCOMPARE(RunProgram(qEnvironmentVariable("VIDORIA_DRIVE"),
                            {"make", smallStill, twoSeconds, "3", output, "--cancel-after", "0"}, &printed),
                 0);
        QVERIFY2(printed.split('\n').contains("result: canceled"), printed.constData());
    } else {
        MessageCatcher messages;
        const JobRun run = runJob(smallStill, twoSeconds, 2.0, output, how, CancelWhen::AsItOpens);
        QCOMPARE(run.result, BUILD_CANCELED);
        QCOMPARE(run.texts, (QStringList{"0 %", "*** Canceled ***"})); // no progress: nothing ran
        QVERIFY(messages.shown.isEmpty());
    }
    QCOMPARE(contentOf(output), earlier);
    QFile::remove(output);
}

void TestEncodingJob::aCancelSpoilsNoLaterRun_data()
{
    QTest::addColumn<QString>("later");
    // The flag keeps the cancel after the job; neither of these may take it as their own.
    QTest::newRow("the next job") << "job";
    QTest::newRow("a picture made by the image tool") << "picture";
}

void TestEncodingJob::aCancelSpoilsNoLaterRun()
{
    QFETCH(QString, later);
    g_nTargetVideoSize = 3;
    MessageCatcher messages;
    const QString cancelled = dir.filePath("spoiler.webm");
    QCOMPARE(runJob(smallStill, twoSeconds, 2.0, cancelled, "button", CancelWhen::AsItOpens).result, BUILD_CANCELED);
    QCOMPARE(g_bCancelToolRun, 1); // kept after the run, as always
    QVERIFY(!QFileInfo::exists(cancelled));

    if (later == QLatin1String("job")) {
        const QString output = dir.filePath("after the cancel.webm");
        QCOMPARE(runJob(smallStill, twoSeconds, 2.0, output).result, BUILD_DONE);
        QVERIFY(QFileInfo(output).size() > 0);
    } else {
        PicturePreparer preparer;
        const QString source = MakeSourcePicture(dir.path(), "after the cancel.jpg", 800, 600);
        QVERIFY(preparer.SetPicture(nullptr, nullptr, source, nullptr));
        QCOMPARE(QImage(preparer.GetDisplayPicture()).size(), QSize(426, 240));
    }
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.value(0).text));
}

void TestEncodingJob::unwritableFolderIsPermissionDenied()
{
    QString output;
    QTemporaryDir locked;
    if (::geteuid() != 0) {
        QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::ExeOwner);
        output = QDir(locked.path()).filePath("out.mpg");
    } else {
        // Permissions do not stop root; sysfs refuses even root a new file.
        output = QStringLiteral("/sys/vidoria-test-output.mpg");
        QFile probe(output);
        if (probe.open(QIODevice::WriteOnly) || probe.error() != QFileDevice::OpenError)
            QSKIP("no folder here refuses root a new file");
    }
    MessageCatcher messages;
    g_nTargetVideoSize = 3;
    const JobRun run = runJob(smallStill, twoSeconds, 2.0, output);
    QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(run.result, BUILD_PERMISSION_DENIED);
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(run.texts, QStringList{QStringLiteral("0 %")});
}

void TestEncodingJob::failedRunsAreNeverDone_data()
{
    QTest::addColumn<QByteArray>("encoder"); // script body
    QTest::addColumn<QString>("outputName");
    QTest::addColumn<QString>("expectedWords");
    QTest::addColumn<QByteArray>("earlier"); // what stood at the output before; empty for nothing
    // Stands for an encoder that crashes half way, after writing part of the file.
    const QByteArray dies("eval out=\\${$#}; printf 'partial' > \"${out#file:}\"\n"
                          "printf 'frame= 1 time=00:00:01.00 bitrate=1\\r'\nkill -9 $$");
    QTest::newRow("dies mid-run") << dies << "died.webm"
                                  << "ended unexpectedly" << QByteArray();
    QTest::newRow("dies mid-run over an earlier video") << dies << "died-over.webm"
                                                        << "ended unexpectedly" << QByteArray("an earlier video");
    // Stands for an encoder that claims success without writing anything.
    QTest::newRow("exits 0 without writing") << QByteArray("exit 0") << "nothing.mpg"
                                             << "no video file" << QByteArray();
    QTest::newRow("exits with an error") << QByteArray("echo 'Conversion failed!'; exit 1") << "failed.mpg"
                                         << "exit status 1" << QByteArray();
    // Stands for a disk that fills while the last part of the file is written:
    // the real encoder, then the file cut short, and status 0.
    const QByteArray cutShort(VIDORIA_ENCODER_PATH " \"$@\"\neval out=\\${$#}; truncate -s 6000 \"${out#file:}\"\n"
                                                   "exit 0");
    QTest::newRow("file cut short, status 0") << cutShort << "short.webm"
                                              << "holds only" << QByteArray();
    QTest::newRow("file cut short over an earlier video") << cutShort << "short-over.webm"
                                                          << "holds only" << QByteArray("an earlier video");
}

void TestEncodingJob::failedRunsAreNeverDone()
{
    QFETCH(QByteArray, encoder);
    QFETCH(QString, outputName);
    QFETCH(QString, expectedWords);
    QFETCH(QByteArray, earlier);
    QTemporaryDir scripts;
    g_strEncoderPath = WriteScript(scripts.path(), "encoder", encoder);
    g_nTargetVideoSize = 3;
    const QString output = dir.filePath(outputName);
    if (!earlier.isEmpty())
        QVERIFY(writeFile(output, earlier));
    MessageCatcher messages;
    const JobRun run = runJob(smallStill, eightSeconds, 8.0, output);
    QCOMPARE(run.result, BUILD_FAILED);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown[0].text.contains(expectedWords), qPrintable(messages.shown[0].text));
    QVERIFY(messages.shown[0].text.contains(QStringLiteral("The video was not made.")));
    if (earlier.isEmpty())
        QVERIFY(!QFileInfo::exists(output));
    else
        QCOMPARE(contentOf(output), earlier);
}

void TestEncodingJob::encoderThatCannotStartKeepsAnOldFile()
{
    g_strEncoderPath = dir.filePath("no-such-encoder");
    const QString output = dir.filePath("old.mpg");
    QFile old(output);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an earlier video");
    old.close();
    MessageCatcher messages;
    const JobRun run = runJob(dir.filePath("p.bmp"), dir.filePath("a.mp3"), 0.0, output);
    QCOMPARE(run.result, BUILD_FAILED);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown[0].text.contains(QStringLiteral("could not be started")));
    QVERIFY(messages.shown[0].text.contains(g_strEncoderPath));
    QCOMPARE(QFileInfo(output).size(), qint64(16));
}

void TestEncodingJob::tagsDoNotDecideTheResult_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("tag"); // KEY=VALUE; OUT stands for the output's encoder argument
    // A good encode was once reported as refused and its video removed.
    QTest::newRow("title ending in the refusal words") << "mpg"
                                                       << "title=Song: Permission denied";
    QTest::newRow("title naming the output as refused") << "mpg"
                                                        << "title=OUT: Permission denied";
    QTest::newRow("comment faking an unfinished file")
        << "webm"
        << "comment=x\nError writing trailer of OUT: No space left on device\nError closing file OUT: x";
}

void TestEncodingJob::tagsDoNotDecideTheResult()
{
    QFETCH(QString, extension);
    QFETCH(QString, tag);
    g_nTargetVideoSize = 3;
    const QString tagName = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
    const QString output = dir.filePath(tagName + "." + extension);
    const QString tagged = dir.filePath(tagName + ".mp3");
    tag.replace(QStringLiteral("OUT"), QStringLiteral("file:") + output);
    QCOMPARE(
        RunProgram(EncoderPath(),
                   {"-v", "error", "-y", "-i", "file:" + twoSeconds, "-metadata", tag, "-c", "copy", "file:" + tagged}),
        0);
    MessageCatcher messages;
    const JobRun run = runJob(smallStill, tagged, ProbeDuration(tagged), output);
    QCOMPARE(run.result, BUILD_DONE);
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.value(0).text));
    QVERIFY(QFileInfo(output).size() > 0);
}

void TestEncodingJob::fullDiskWhileTheEndIsWritten()
{
    // A disk that fills while the WebM trailer is written: the real encoder
    // reports it and still exits 0, and the file reads back nearly to its end.
    if (!MountsAllowedHere(__FILE__, __LINE__))
        return;
    const QString mount = QStandardPaths::findExecutable(QStringLiteral("mount"));
    const QString umount = QStandardPaths::findExecutable(QStringLiteral("umount"));
    if (mount.isEmpty() || umount.isEmpty())
        QSKIP("mounting a small tmpfs needs mount and umount");
    g_nTargetVideoSize = 3;
    // Noise packs many bytes into each second, so the part that does not fit is
    // well under a second and the read-back alone would pass the file.
    const QString noise = dir.filePath("noise.wav");
    QCOMPARE(RunProgram(EncoderPath(),
                        {"-v", "error", "-y", "-f", "lavfi", "-i", "anoisesrc=duration=20:sample_rate=44100", "-ac",
                         "2", "file:" + noise}),
             0);
    const double duration = ProbeDuration(noise);
    const QString roomy = dir.filePath("roomy.webm");
    QCOMPARE(runJob(smallStill, noise, duration, roomy).result, BUILD_DONE);
    const qint64 needed = QFileInfo(roomy).size();
    // tmpfs counts whole pages; at least a few hundred bytes of the end do not fit.
    const qint64 room = (needed - 512) / 4096 * 4096;
    QVERIFY(room > 0);

    QTemporaryDir small;
    QByteArray why;
    if (RunProgram(mount, {"-t", "tmpfs", "-o", QStringLiteral("size=%1").arg(room), "tmpfs", small.path()}, &why) != 0)
        QSKIP(qPrintable(QStringLiteral("mounting a tmpfs is not permitted here: ") + QString::fromLocal8Bit(why)));
    const auto unmount = qScopeGuard([&] { RunProgram(umount, {small.path()}); });
    const QString output = QDir(small.path()).filePath("full.webm");

    MessageCatcher messages;
    const JobRun run = runJob(smallStill, noise, duration, output);
    QCOMPARE(run.result, BUILD_FAILED);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown[0].text.contains(QStringLiteral("could not finish writing")),
             qPrintable(messages.shown[0].text));
    QVERIFY(messages.shown[0].text.contains(QStringLiteral("No space left on device")));
    QVERIFY(!QFileInfo::exists(output));
}

void TestEncodingJob::listsNamedLikeSongsAreRefused_data()
{
    QTest::addColumn<QByteArray>("list"); // LISTED stands for the listed file's path
    QTest::addColumn<bool>("segment");    // the listed file is a transport stream, else WAV
    // The encoder would open and play the files listed inside.
    QTest::newRow("HLS playlist") << QByteArray(
        "#EXTM3U\n#EXT-X-TARGETDURATION:3\n#EXTINF:3,\nLISTED\n#EXT-X-ENDLIST\n")
                                  << true;
    QTest::newRow("concat script") << QByteArray("ffconcat version 1.0\nfile LISTED\n") << false;
}

void TestEncodingJob::listsNamedLikeSongsAreRefused()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, segment);
    g_nTargetVideoSize = 3;
    const QString tagName = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
    // A title in the listed file that must never reach any output.
    const QString listed = dir.filePath(tagName + (segment ? "-listed.ts" : "-listed-tagged.wav"));
    QCOMPARE(RunProgram(EncoderPath(),
                        {"-v", "error", "-y", "-i", "file:" + threeSeconds, "-metadata", "title=SECRET-LISTED-TITLE",
                         "-c:a", segment ? "mp2" : "pcm_s16le", "file:" + listed}),
             0);
    const QString song = dir.filePath(tagName + ".mp3");
    QFile file(song);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The concat script's safe mode takes only names beside it.
    file.write(list.replace("LISTED", QFile::encodeName(segment ? listed : QFileInfo(listed).fileName())));
    file.close();
    const QString output = dir.filePath(tagName + ".mpg");

    MessageCatcher messages;
    const JobRun run = runJob(smallStill, song, 3.0, output);
    QCOMPARE(run.result, BUILD_FAILED);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(!messages.shown[0].text.contains(QStringLiteral("SECRET-LISTED-TITLE")));
    QVERIFY(!messages.shown[0].text.contains(listed));
    QVERIFY(!QFileInfo::exists(output));

    // What the same list reads without the program's guard, so the case is real.
    QByteArray unguarded;
    QCOMPARE(RunProgram(EncoderPath(), {"-nostdin", "-i", "file:" + song, "-f", "null", "-"}, &unguarded), 0);
    QVERIFY2(unguarded.contains(segment ? "Input #0, hls" : "Input #0, concat"), unguarded.constData());
}

void TestEncodingJob::linksAtTheOutputAreReplaced_data()
{
    QTest::addColumn<QString>("target");     // where the link at the output points
    QTest::addColumn<QByteArray>("content"); // written there first; empty for a dangling link
    // The encoder used to write through the link into the other file.
    QTest::newRow("link to another file") << "kept.mpg" << QByteArray("another video");
    QTest::newRow("dangling link") << "absent.webm" << QByteArray();
    // The encoder wrote into the device and the job reported a failure.
    QTest::newRow("link to the full device") << "/dev/full" << QByteArray();
}

void TestEncodingJob::linksAtTheOutputAreReplaced()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, content);
    g_nTargetVideoSize = 3;
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
    const QString output = dir.filePath(tag + ".webm");
    const QString pointed = QDir(dir.path()).absoluteFilePath(target);
    if (!content.isEmpty())
        QVERIFY(writeFile(pointed, content));
    QVERIFY(QFile::link(target, output));

    MessageCatcher messages;
    QCOMPARE(runJob(smallStill, twoSeconds, 2.0, output).result, BUILD_DONE);
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.value(0).text));
    QVERIFY(!QFileInfo(output).isSymLink());
    QCOMPARE(streamOfType(ProbeMedia(output), "video").value("codec_name").toString(), QStringLiteral("vp8"));
    if (pointed.startsWith(QLatin1String("/dev/")))
        QVERIFY(QFileInfo(pointed).exists() && !QFileInfo(pointed).isFile());
    else if (content.isEmpty())
        QVERIFY(!QFileInfo::exists(pointed));
    else
        QCOMPARE(contentOf(pointed), content);
}

void TestEncodingJob::theOutputIsNeverAnInput_data()
{
    QTest::addColumn<QString>("input"); // "picture" or "audio": the one the output names
    QTest::addColumn<QString>("how");   // "same", "link", "dots" or "hard link"
    QTest::addColumn<QString>("words");
    QTest::newRow("the picture itself") << "picture"
                                        << "same"
                                        << "is the source picture";
    QTest::newRow("the picture through ..") << "picture"
                                            << "dots"
                                            << "is the source picture";
    // A link to the song as the output once destroyed the song and reported done.
    QTest::newRow("the song through a link") << "audio"
                                             << "link"
                                             << "is the audio file";
    QTest::newRow("the song by a hard link") << "audio"
                                             << "hard link"
                                             << "is the audio file";
    QTest::newRow("the song itself") << "audio"
                                     << "same"
                                     << "is the audio file";
}

void TestEncodingJob::theOutputIsNeverAnInput()
{
    QFETCH(QString, input);
    QFETCH(QString, how);
    QFETCH(QString, words);
    g_nTargetVideoSize = 3;
    QTemporaryDir own;
    QVERIFY(QDir(own.path()).mkdir("sub"));
    const QString picture = own.filePath("still.bmp");
    const QString audio = own.filePath("song.mp3");
    QVERIFY(QFile::copy(smallStill, picture) && QFile::copy(twoSeconds, audio));
    const QString named = input == QLatin1String("picture") ? picture : audio;
    const QByteArray before = contentOf(named);

    QString output = named;
    if (how == QLatin1String("dots")) {
        output = own.filePath("sub/../" + QFileInfo(named).fileName());
    } else if (how == QLatin1String("link")) {
        output = own.filePath("link.mpg");
        QVERIFY(QFile::link(named, output));
    } else if (how == QLatin1String("hard link")) {
        output = own.filePath("hard.mpg");
        QCOMPARE(::link(QFile::encodeName(named).constData(), QFile::encodeName(output).constData()), 0);
    }

    MessageCatcher messages;
    const JobRun run = runJob(picture, audio, 2.0, output);
    QCOMPARE(run.result, BUILD_FAILED);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown[0].text.contains(words), qPrintable(messages.shown[0].text));
    QVERIFY(messages.shown[0].text.contains(QStringLiteral("The video was not made.")));
    QCOMPARE(run.texts, QStringList{QStringLiteral("0 %")}); // nothing ran
    QCOMPARE(contentOf(named), before);
    QCOMPARE(partialFiles(own.path()), QStringList());
}

void TestEncodingJob::theDisplayPictureIsNeverTheOutput_data()
{
    QTest::addColumn<bool>("withText");
    QTest::newRow("the fitted copy") << false;
    QTest::newRow("the text copy") << true;
}

void TestEncodingJob::theDisplayPictureIsNeverTheOutput()
{
    // The picture of the road the main window takes, with the real progress
    // window; the request check would refuse the name first, so the job is
    // given it directly.
    QFETCH(bool, withText);
    g_nTargetVideoSize = 3;
    MessageCatcher messages;
    const ShowBuildProgress showProgress = [](const QString &picture, const QString &audio, double duration,
                                              const QString &output) {
        CVidoriaVideoBuildProgressDlg dialog(picture, audio, duration, output);
        return dialog.DoModal();
    };
    CreateRoad road(showProgress);
    TextOverlaySettings caption;
    caption.enabled = 1;
    caption.text = QStringLiteral("On top");
    QVERIFY(road.SetPicture(nullptr, nullptr, smallStill, withText ? &caption : nullptr));
    road.SetAudio(twoSeconds);
    const QString display = road.Picture().GetDisplayPicture();
    QCOMPARE(display, withText ? road.Picture().GetTextPath() : road.Picture().GetFittedPath());
    const QByteArray before = contentOf(display);
    QVERIFY(!before.isEmpty());

    QCOMPARE(showProgress(display, road.AudioPath(), road.AudioDuration(), display), BUILD_FAILED);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown[0].text.contains(QStringLiteral("is the source picture")),
             qPrintable(messages.shown[0].text));
    QCOMPARE(contentOf(display), before);
}

void TestEncodingJob::outputThatIsNotAFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("words");
    QTest::newRow("folder") << "folder"
                            << "names a folder";
    // The encoder used to wait at 0 % for a reader that never came.
    QTest::newRow("named pipe") << "pipe"
                                << "names a named pipe";
    QTest::newRow("device") << "device"
                            << "names a device";
}

void TestEncodingJob::outputThatIsNotAFileIsLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, words);
    g_nTargetVideoSize = 3;
    const QString output = dir.filePath(kind + ".webm");
    const QByteArray name = QFile::encodeName(output);
    mode_t type = 0;
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(kind + ".webm"));
        type = S_IFDIR;
    } else if (kind == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(name.constData(), 0644), 0);
        type = S_IFIFO;
    } else {
        // A null device of our own, so no device the system uses is at stake.
        if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("making a device node needs root");
        type = S_IFCHR;
    }
    const auto remove = qScopeGuard([&] { ::remove(name.constData()); });

    MessageCatcher messages;
    CVidoriaVideoBuildProgressDlg dialog(smallStill, twoSeconds, 2.0, output);
    // So a job that hangs fails here instead of holding the suite.
    QTimer::singleShot(30000, &dialog, &CVidoriaVideoBuildProgressDlg::OnCancelBuild);
    QCOMPARE(dialog.DoModal(), BUILD_FAILED);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown[0].text.contains(words), qPrintable(messages.shown[0].text));
    struct stat after = {};
    QCOMPARE(::lstat(name.constData(), &after), 0);
    QCOMPARE(after.st_mode & S_IFMT, type);
}

QTEST_MAIN(TestEncodingJob)
#include "tst_encodingjob.moc"

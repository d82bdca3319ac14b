// The audio library stand-in against real files made by the encoder, played
// through the real sound server.
#include "platform/audio/audiodecoder.h"
#include "platform/audio/bass.h"
#include "tests/audio/audiofixtures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <QtTest>

namespace {

// Upper bound in milliseconds for the QTRY waits that depend on the real sound server moving a
// stream forward.
constexpr int PlayTimeoutMs = 8000;

// Converts the byte position to seconds through the stream's own rate and channel count.
double secondsAt(HSTREAM h)
{
    return BASS_ChannelBytes2Seconds(h, BASS_ChannelGetPosition(h, BASS_POS_BYTE));
}

// Whether a library of that name is mapped into this process.
bool mapsLibrary(const char *name)
{
    // Reads the process memory map, which exists on Linux only; if it cannot be opened the answer
    // is false. The name matches as a substring, so any version suffix on the file counts.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

HSTREAM open(const QString &path)
{
    // Length 0 opens the whole file from offset 0; the result is 0 on failure, with the error code
    // set.
    return BASS_StreamCreateFile(FALSE, QFile::encodeName(path).constData(), 0, 0, 0);
}

} // namespace

// QtTest runs these slots in the order they are declared, after initTestCase. Every test relies on
// the files it made and the plug-ins it loaded.
class TestAudioLibrary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensAndPlaysEveryFormat_data();
    void opensAndPlaysEveryFormat();
    void refusesWhatIsNotAudio_data();
    void refusesWhatIsNotAudio();
    void damagedFileOpensWithReadableLength_data();
    void damagedFileOpensWithReadableLength();
    void chainedOggDecodesEveryLinkEachTime();
    void playPauseStopAndPosition();
    void playsToItsEndThenStartsAgain();
    void refusesUnknownHandles();
    void playedToItsEndStaysWithTheServerUntilTheNext();
    void freeAfterStopAndStreamFreeInAnyOrder_data();
    void freeAfterStopAndStreamFreeInAnyOrder();

private:
    // One temporary folder holds every fixture for the lifetime of the test object.
    AudioFixtures files;
};

void TestAudioLibrary::initTestCase()
{
    QCOMPARE(BASS_GetVersion() >> 16, 0x0204u);
    QVERIFY(files.folder.isValid());

    // Three seconds at the default 44100 Hz and two channels, which matches the "mp3" row.
    QVERIFY(!files.tone("tone.mp3", 3).isEmpty());
    // One 64x64 frame, used both as cover art and, copied under a .wav name, as a file that is not
    // audio.
    QVERIFY(!files.make("cover.png", {"-f", "lavfi", "-i", "color=c=red:s=64x64", "-frames:v", "1"}).isEmpty());
    // The sine source gives one channel, so the "mp3 with cover art" row expects 1 channel, with
    // the picture carried as an attached video stream.
    QVERIFY(!files
                 .make("cover.mp3",
                       {"-f", "lavfi", "-i", "sine=duration=3", "-i", files.path("cover.png"), "-map", "0:a", "-map",
                        "1:v", "-c:v", "copy", "-id3v2_version", "3", "-disposition:v", "attached_pic"})
                 .isEmpty());
    QVERIFY(!files
                 .make("video.mp4",
                       {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=3", "-f", "lavfi", "-i",
                        "sine=duration=3", "-c:v", "mpeg4", "-c:a", "aac", "-shortest"})
                 .isEmpty());
    // The video is mapped before the audio, so the audio is not the container's first stream.
    QVERIFY(!files
                 .make("video.m4a",
                       {"-f", "lavfi", "-i", "sine=duration=3", "-f", "lavfi", "-i",
                        "testsrc=size=160x120:rate=10:duration=3", "-map", "1:v", "-map", "0:a", "-c:v", "mpeg4",
                        "-c:a", "aac", "-shortest"})
                 .isEmpty());
    QVERIFY(!files.tone("tone.flac", 3).isEmpty());
    QVERIFY(!files.tone("tone.ogg", 3).isEmpty());
    // Unusual rates and channel counts check that the stream reports the file's own format, for
    // example 96000 Hz and 6 channels.
    QVERIFY(!files.tone("mono8k.wav", 3, 8000, 1).isEmpty());
    QVERIFY(!files.tone("surround96k.wav", 3, 96000, 6).isEmpty());
    QVERIFY(!files.tone("tone.aiff", 3).isEmpty());
    QVERIFY(!files.tone("tone.wma", 3).isEmpty());
    QVERIFY(!files.tone("tone.aac", 3).isEmpty());
    // short.wav ends quickly in the play-to-end tests. long.wav, at 20 s, keeps playing through
    // the pause, stop and free tests.
    QVERIFY(!files.tone("short.wav", 0.5).isEmpty());
    QVERIFY(!files.tone("long.wav", 20).isEmpty());

    // The media stack comes with the library's start, not with the program.
    QVERIFY(!mapsLibrary("libQt6Multimedia"));
    // The multimedia library must be absent before this call and mapped after it, and a second
    // BASS_Init must fail with BASS_ERROR_ALREADY.
    QVERIFY2(BASS_Init(-1, 44100, 0, nullptr, nullptr),
             "no sound server answers: start one with scripts/sound-server start");
    QVERIFY(mapsLibrary("libQt6Multimedia"));
    QVERIFY(!BASS_Init(-1, 44100, 0, nullptr, nullptr));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_ALREADY);

    // Until its plug-in is loaded the generic call leaves AAC alone, while
    // the FLAC add-on opens its format by itself.
    QCOMPARE(open(files.path("tone.aac")), 0u);
    // This runs before any plug-in is loaded, so the generic call still rejects AAC.
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_FILEFORM);
    const HSTREAM flac =
        BASS_FLAC_StreamCreateFile(FALSE, QFile::encodeName(files.path("tone.flac")).constData(), 0, 0, 0);
    QVERIFY(flac);
    QVERIFY(BASS_StreamFree(flac));

    // After these loads, the generic open in the tests below also takes AAC and WMA.
    for (const char *plugin : {"bass_aac.dll", "bass_ac3.dll", "basswma.dll", "bassflac.dll"})
        QVERIFY2(BASS_PluginLoad(plugin, 0), plugin);
    // Loading basscd.dll is expected to fail with BASS_ERROR_FILEOPEN.
    QCOMPARE(BASS_PluginLoad("basscd.dll", 0), 0u);
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN);
}

void TestAudioLibrary::cleanupTestCase()
{
    // The first BASS_Free succeeds; the second finds nothing initialised and fails with
    // BASS_ERROR_INIT.
    QVERIFY(BASS_Free());
    QVERIFY(!BASS_Free());
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_INIT);
}

void TestAudioLibrary::opensAndPlaysEveryFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("freq");
    QTest::addColumn<uint>("chans");
    QTest::addColumn<uint>("ctype");

    // Each row gives the rate, channel count and stream type that the opened file must report.
    QTest::newRow("mp3") << "tone.mp3" << 44100u << 2u << uint(BASS_CTYPE_STREAM_MP3);
    QTest::newRow("mp3 with cover art") << "cover.mp3" << 44100u << 1u << uint(BASS_CTYPE_STREAM_MP3);
    QTest::newRow("mp4 with video") << "video.mp4" << 44100u << 1u << uint(BASS_CTYPE_STREAM_MP4);
    QTest::newRow("m4a with video first") << "video.m4a" << 44100u << 1u << uint(BASS_CTYPE_STREAM_MP4);
    QTest::newRow("flac") << "tone.flac" << 44100u << 2u << uint(BASS_CTYPE_STREAM_FLAC);
    QTest::newRow("ogg") << "tone.ogg" << 44100u << 2u << uint(BASS_CTYPE_STREAM_OGG);
    QTest::newRow("wav 8 kHz mono") << "mono8k.wav" << 8000u << 1u << uint(BASS_CTYPE_STREAM_WAV_PCM);
    QTest::newRow("wav 96 kHz 5.1") << "surround96k.wav" << 96000u << 6u << uint(BASS_CTYPE_STREAM_WAV_PCM);
    QTest::newRow("aiff") << "tone.aiff" << 44100u << 2u << uint(BASS_CTYPE_STREAM_AIFF);
    QTest::newRow("wma") << "tone.wma" << 44100u << 2u << uint(BASS_CTYPE_STREAM_WMA);
    QTest::newRow("aac") << "tone.aac" << 44100u << 2u << uint(BASS_CTYPE_STREAM_AAC);
}

void TestAudioLibrary::opensAndPlaysEveryFormat()
{
    QFETCH(QString, name);
    QFETCH(uint, freq);
    QFETCH(uint, chans);
    QFETCH(uint, ctype);

    const HSTREAM h = open(files.path(name));
    QVERIFY2(h, qPrintable(QStringLiteral("error %1").arg(BASS_ErrorGetCode())));
    BASS_CHANNELINFO info;
    QVERIFY(BASS_ChannelGetInfo(h, &info));
    QCOMPARE(info.freq, freq);
    QCOMPARE(info.chans, chans);
    QCOMPARE(info.ctype, ctype);
    // The reported file name must be the path exactly as it was passed in.
    QCOMPARE(QString::fromLocal8Bit(info.filename), files.path(name));

    // Bytes of 16-bit samples at the file's own rate and channel count.
    const QWORD length = BASS_ChannelGetLength(h, BASS_POS_BYTE);
    // ~0 is the error value of BASS_ChannelGetLength.
    QVERIFY(length != ~QWORD(0));
    // The length must be a whole number of frames. At 44100 Hz stereo, 3 s is 3 * 44100 * 2 * 2 =
    // 529200 bytes.
    QCOMPARE(length % (chans * 2), QWORD(0));
    const double seconds = BASS_ChannelBytes2Seconds(h, length);
    // This equality holds only if the conversion is exactly bytes / (rate * channels * 2).
    QCOMPARE(seconds, double(length) / (freq * chans * 2));
    // A tolerance of 0.1 s allows for encoder padding around the 3 s tone.
    QVERIFY2(qAbs(seconds - 3.0) < 0.1, qPrintable(QString::number(seconds)));

    // A new stream is stopped and becomes playing at once. Waiting for the position to pass 0.2 s
    // shows that the server is really taking samples.
    QCOMPARE(BASS_ChannelIsActive(h), DWORD(BASS_ACTIVE_STOPPED));
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QCOMPARE(BASS_ChannelIsActive(h), DWORD(BASS_ACTIVE_PLAYING));
    QTRY_VERIFY_WITH_TIMEOUT(secondsAt(h) > 0.2, PlayTimeoutMs);
    QVERIFY(BASS_StreamFree(h));
}

void TestAudioLibrary::refusesWhatIsNotAudio_data()
{
    QTest::addColumn<QString>("path");

    // The paths are created while the data is built. "missing file" is never written, and "folder"
    // is a directory.
    QTest::newRow("text named .mp3") << files.write("text.mp3", "This is not music at all.\n");
    QTest::newRow("empty file") << files.write("empty.mp3", QByteArray());
    QFile png(files.path("cover.png"));
    QVERIFY(png.open(QIODevice::ReadOnly));
    QTest::newRow("picture named .wav") << files.write("picture.wav", png.readAll());
    const QByteArray noise = NoiseBytes(256 * 1024);
    QTest::newRow("random bytes named .flac") << files.write("random.flac", noise);
    QTest::newRow("random bytes named .mp3") << files.write("random.mp3", noise);
    QTest::newRow("missing file") << files.path("missing.mp3");
    QTest::newRow("folder") << files.folder.path();
}

void TestAudioLibrary::refusesWhatIsNotAudio()
{
    QFETCH(QString, path);
    const QByteArray name = QFile::encodeName(path);
    // The generic call may fail with any error code.
    QCOMPARE(BASS_StreamCreateFile(FALSE, name.constData(), 0, 0, 0), 0u);
    QVERIFY(BASS_ErrorGetCode() != BASS_OK);
    // The add-on and CD entry points must refuse the path too; the last of them sets
    // BASS_ERROR_FILEOPEN.
    QCOMPARE(BASS_FLAC_StreamCreateFile(FALSE, name.constData(), 0, 0, 0), 0u);
    QCOMPARE(BASS_WMA_StreamCreateFile(FALSE, name.constData(), 0, 0, 0), 0u);
    QCOMPARE(BASS_CD_StreamCreateFile(name.constData(), 0), 0u);
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN);
}

void TestAudioLibrary::damagedFileOpensWithReadableLength_data()
{
    QTest::addColumn<QString>("name");

    // The headers of these still claim the whole length once the file is cut.
    QTest::newRow("mp3 cut in half") << "tone6.mp3";
    QTest::newRow("flac cut in half") << "tone6.flac";
    QTest::newRow("wav cut in half") << "tone6.wav";
}

void TestAudioLibrary::damagedFileOpensWithReadableLength()
{
    QFETCH(QString, name);
    // Makes a 6 s tone in the format given by the name's extension; its first half is written as
    // "cut-" plus the name.
    const QString whole = files.tone(name, 6);
    QVERIFY(!whole.isEmpty());
    QFile file(whole);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString cut = files.write(QStringLiteral("cut-") + name, file.read(file.size() / 2));

    const HSTREAM h = open(cut);
    QVERIFY(h);
    // The length must reflect the roughly 3 s that remain readable, within 0.4 s, and not the 6 s
    // the header claims.
    const double seconds = BASS_ChannelBytes2Seconds(h, BASS_ChannelGetLength(h, BASS_POS_BYTE));
    QVERIFY2(qAbs(seconds - 3.0) < 0.4, qPrintable(QString::number(seconds)));
    QVERIFY(BASS_StreamFree(h));
}

// The demuxer, once it has read into the second link, went on from there
// after every rewind: a replay, or the playback after the length had been
// measured, gave the last link only.
void TestAudioLibrary::chainedOggDecodesEveryLinkEachTime()
{
    QVERIFY(!files.tone("link1.ogg", 1.5).isEmpty());
    QVERIFY(!files.tone("link2.ogg", 2.5).isEmpty());
    // The links last 1.5 s and 2.5 s, so the joined file should hold 4 * 44100 = 176400 frames.
    // The tolerance of 441 frames is 10 ms at 44100 Hz.
    const QString chained = files.joined("chained.ogg", {"link1.ogg", "link2.ogg"});
    QVERIFY(!chained.isEmpty());

    AudioDecoder decoder;
    // The calls must come in this order: container, decoder, then output format.
    QCOMPARE(decoder.openContainer(QFile::encodeName(chained)), BASS_OK);
    QCOMPARE(decoder.openDecoder(), BASS_OK);
    QVERIFY2(qAbs(decoder.lengthFrames() - 4 * 44100) < 441, qPrintable(QString::number(decoder.lengthFrames())));
    QVERIFY(decoder.setOutputFormat(44100, 2, AV_SAMPLE_FMT_S16));
    // Each pass seeks to 0 and reads to the end, so the second pass checks that a rewind starts
    // again at the first link.
    for (int pass = 0; pass < 2; ++pass) {
        QVERIFY(decoder.seek(0));
        QByteArray buffer(1 << 16, 0);
        qint64 frames = 0;
        // read returns bytes and 0 at the end; each frame takes outputFrameBytes, which is 4 for
        // stereo S16.
        while (const qint64 n = decoder.read(buffer.data(), buffer.size()))
            frames += n / decoder.outputFrameBytes();
        QVERIFY2(qAbs(frames - decoder.lengthFrames()) < 441,
                 qPrintable(QStringLiteral("pass %1: %2 frames").arg(pass).arg(frames)));
    }
}

void TestAudioLibrary::playPauseStopAndPosition()
{
    const HSTREAM h = open(files.path("long.wav"));
    QVERIFY(h);
    QCOMPARE(BASS_ChannelGetPosition(h, BASS_POS_BYTE), QWORD(0));
    // Pausing a stream that was never played fails with BASS_ERROR_NOPLAY.
    QVERIFY(!BASS_ChannelPause(h));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_NOPLAY);

    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QTRY_VERIFY_WITH_TIMEOUT(secondsAt(h) > 0.3, PlayTimeoutMs);

    // Pause keeps the position; play goes on from there.
    QVERIFY(BASS_ChannelPause(h));
    QCOMPARE(BASS_ChannelIsActive(h), DWORD(BASS_ACTIVE_PAUSED));
    // After a 100 ms settle, a further 400 ms must move the position by less than 0.03 s.
    QTest::qWait(100);
    const double paused = secondsAt(h);
    QTest::qWait(400);
    QVERIFY2(qAbs(secondsAt(h) - paused) < 0.03, qPrintable(QString::number(secondsAt(h) - paused)));
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QCOMPARE(BASS_ChannelIsActive(h), DWORD(BASS_ACTIVE_PLAYING));
    // Play after a pause resumes no earlier than the paused position.
    QVERIFY(secondsAt(h) >= paused - 0.03);
    QTRY_VERIFY_WITH_TIMEOUT(secondsAt(h) > paused + 0.3, PlayTimeoutMs);

    // Stop halts; back at byte 0 the next play starts at the beginning.
    QVERIFY(BASS_ChannelStop(h));
    QCOMPARE(BASS_ChannelIsActive(h), DWORD(BASS_ACTIVE_STOPPED));
    const double stopped = secondsAt(h);
    // Stop keeps the position it reached, which is past the paused one.
    QVERIFY(stopped > paused);
    QVERIFY(BASS_ChannelSetPosition(h, 0, BASS_POS_BYTE));
    QCOMPARE(BASS_ChannelGetPosition(h, BASS_POS_BYTE), QWORD(0));
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QTRY_VERIFY_WITH_TIMEOUT(secondsAt(h) > 0, PlayTimeoutMs);
    // Once it plays again, a position below the stopped one shows that playback began again from
    // byte 0.
    QVERIFY2(secondsAt(h) < stopped, qPrintable(QString::number(secondsAt(h))));

    // A position 4 bytes past the end is refused with BASS_ERROR_POSITION.
    QVERIFY(!BASS_ChannelSetPosition(h, BASS_ChannelGetLength(h, BASS_POS_BYTE) + 4, BASS_POS_BYTE));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_POSITION);

    float volume = 0;
    QVERIFY(BASS_ChannelSetAttribute(h, BASS_ATTRIB_VOL, 0.5f));
    QVERIFY(BASS_ChannelGetAttribute(h, BASS_ATTRIB_VOL, &volume));
    QCOMPARE(volume, 0.5f);
    QVERIFY(BASS_StreamFree(h));
}

void TestAudioLibrary::playsToItsEndThenStartsAgain()
{
    const HSTREAM h = open(files.path("short.wav"));
    QVERIFY(h);
    const QWORD length = BASS_ChannelGetLength(h, BASS_POS_BYTE);
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    // Once it has played to its end, the stream is stopped with the position at the full length.
    QTRY_COMPARE_WITH_TIMEOUT(BASS_ChannelIsActive(h), DWORD(BASS_ACTIVE_STOPPED), PlayTimeoutMs);
    QCOMPARE(BASS_ChannelGetPosition(h, BASS_POS_BYTE), length);

    // Playing again without the restart flag still starts from the beginning, so the position
    // falls below the length.
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QCOMPARE(BASS_ChannelIsActive(h), DWORD(BASS_ACTIVE_PLAYING));
    QVERIFY(BASS_ChannelGetPosition(h, BASS_POS_BYTE) < length);
    QVERIFY(BASS_StreamFree(h));
}

void TestAudioLibrary::refusesUnknownHandles()
{
    // The program calls these on stream 0 when it holds none.
    QVERIFY(!BASS_ChannelStop(0));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    QVERIFY(!BASS_ChannelSetPosition(0, 0, BASS_POS_BYTE));
    QVERIFY(!BASS_ChannelPlay(0, FALSE));
    QVERIFY(!BASS_StreamFree(0));
    // GetLength reports failure as ~0 rather than 0.
    QCOMPARE(BASS_ChannelGetLength(0, BASS_POS_BYTE), ~QWORD(0));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);

    const HSTREAM h = open(files.path("short.wav"));
    // A freed handle is unknown afterwards, just like 0.
    QVERIFY(BASS_StreamFree(h));
    QVERIFY(!BASS_ChannelPlay(h, FALSE));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

// Ours of the sound server's playback streams, as it lists them.
static int serverStreamsOfOurs()
{
    // Returns -1 if pactl does not answer within 10 s. Otherwise it counts the sink inputs whose
    // application.process.id property equals this process's id; entries without that property do
    // not match.
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("-f"), QStringLiteral("json"), QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(10000))
        return -1;
    const QString pid = QString::number(QCoreApplication::applicationPid());
    int ours = 0;
    for (const QJsonValue input : QJsonDocument::fromJson(pactl.readAllStandardOutput()).array())
        if (input[QStringLiteral("properties")][QStringLiteral("application.process.id")].toString() == pid)
            ++ours;
    return ours;
}

// A play after the end was heard a second late: the stream had left the
// server, whose clock, with nothing to play, ran ahead further than it takes
// a new stream back. Kept there, silent, until the next one has come, the
// stream holds the server to its own latency.
void TestAudioLibrary::playedToItsEndStaysWithTheServerUntilTheNext()
{
    const HSTREAM h = open(files.path("short.wav"));
    QVERIFY(h);
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QTRY_COMPARE_WITH_TIMEOUT(BASS_ChannelIsActive(h), DWORD(BASS_ACTIVE_STOPPED), PlayTimeoutMs);
    // The stream that ended is still listed with the server, and it stays listed even after
    // BASS_StreamFree.
    QCOMPARE(serverStreamsOfOurs(), 1);
    QVERIFY(BASS_StreamFree(h));
    QCOMPARE(serverStreamsOfOurs(), 1);

    // The next one takes its place.
    const HSTREAM next = open(files.path("long.wav"));
    QVERIFY(BASS_ChannelPlay(next, FALSE));
    QTRY_VERIFY_WITH_TIMEOUT(secondsAt(next) > 0.2, PlayTimeoutMs);
    // The count stays at 1, so the new stream replaces the kept one rather than joining it. After
    // the free it must drop to 0.
    QTRY_COMPARE_WITH_TIMEOUT(serverStreamsOfOurs(), 1, PlayTimeoutMs);
    QVERIFY(BASS_StreamFree(next));
    QTRY_COMPARE_WITH_TIMEOUT(serverStreamsOfOurs(), 0, PlayTimeoutMs);
}

void TestAudioLibrary::freeAfterStopAndStreamFreeInAnyOrder_data()
{
    QTest::addColumn<QString>("steps"); // s: BASS_ChannelStop, f: BASS_StreamFree, F: BASS_Free

    // The driver's play ended so, and crashed about one time in twenty: the
    // output thread, ending, destroyed the device stream while the stop and
    // the free queued for it were still to run.
    QTest::newRow("stop, free, then BASS_Free") << "sfF";
    // Each row is a sequence of steps run against a playing stream.
    QTest::newRow("free while playing, then BASS_Free") << "fF";
    QTest::newRow("stop, BASS_Free, then free") << "sFf";
    QTest::newRow("BASS_Free while playing, then stop and free") << "Fsf";
}

void TestAudioLibrary::freeAfterStopAndStreamFreeInAnyOrder()
{
    QFETCH(QString, steps);
    const QByteArray name = QFile::encodeName(files.path("long.wav"));
    // Each row is repeated 300 times because the crash happened only now and then. Every row
    // contains F, so each cycle ends with the library freed, and BASS_Init starts it again.
    for (int cycle = 0; cycle < 300; ++cycle) {
        const HSTREAM h = BASS_StreamCreateFile(FALSE, name.constData(), 0, 0, 0);
        QVERIFY(h);
        QVERIFY(BASS_ChannelPlay(h, FALSE));
        // From at once to once the device stream is well under way.
        QThread::usleep(ulong(cycle % 10) * 500);
        bool freed = false;
        for (QChar step : steps) {
            if (step == u'F') {
                QVERIFY(BASS_Free());
                freed = true;
                continue;
            }
            // Any step other than F is either a stop (s) or a stream free (f).
            const BOOL done = step == u's' ? BASS_ChannelStop(h) : BASS_StreamFree(h);
            // Once the library is freed its streams are gone with it.
            QCOMPARE(bool(done), !freed);
            // After BASS_Free, each stop or free on the old handle must fail with
            // BASS_ERROR_HANDLE.
            if (freed)
                QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
        }
        QVERIFY2(BASS_Init(-1, 44100, 0, nullptr, nullptr), qPrintable(QStringLiteral("cycle %1").arg(cycle)));
    }
}

QTEST_MAIN(TestAudioLibrary)
#include "tst_audiolibrary.moc"

// The audio probe, the preview player and the driver's audio commands, on
// real files and the real sound server.
#include "core/audiopreviewplayer.h"
#include "core/audioprobe.h"
#include "core/audiostartup.h"
#include "core/fileacceptance.h"
#include "tests/audio/audiofixtures.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <sys/stat.h>

// Runs the audio probe, the preview player, FormatDuration and the driver's commands against real
// files and the sound server. initTestCase builds every fixture once into the shared folder, and
// each later slot reads them. A `_data` slot feeds its same-named test one row at a time.
class TestAudioPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void probe_data();
    void probe();
    void probeWithoutDurationPointer();
    void probeHostileFile_data();
    void probeHostileFile();
    void isAudioFileUsesTheProbe();
    void probeAndOpenAgree_data();
    void probeAndOpenAgree();
    void failedOpenLeavesPlayerEmpty();
    void stopRewinds();
    void formatDuration_data();
    void formatDuration();
    void driveProbe();
    void drivePlay();
    void initFailsWithoutDevice();

private:
    // Reuses joined with a one-file list, so the new name gets that file's content; it returns the
    // new path, or an empty string when that fails, which the callers check.
    QString copy(const QString &from, const QString &to) const;
    // Runs the program named by VIDORIA_DRIVE with the given arguments and environment. It returns
    // its standard output, or "did not finish" after 30 s.
    QString drive(const QStringList &arguments,
                  const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment()) const;

    // Temporary folder and helpers shared by all slots. Names given to path() resolve inside it
    // whether or not the file exists, which the "missing" rows rely on.
    AudioFixtures files;
};

QString TestAudioPreview::copy(const QString &from, const QString &to) const
{
    return files.joined(to, {from});
}

QString TestAudioPreview::drive(const QStringList &arguments, const QProcessEnvironment &env) const
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(qEnvironmentVariable("VIDORIA_DRIVE"), arguments);
    if (!process.waitForFinished(30000))
        return QStringLiteral("did not finish");
    // Empty lines are dropped, which removes the trailing newline, so callers can compare against
    // exact one-line strings such as "probe: refused".
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return lines.join(u'\n');
}

void TestAudioPreview::initTestCase()
{
    QVERIFY(files.folder.isValid());
    // The library must be started here, before any probe or player call in later slots; zero means
    // it started.
    QVERIFY2(StartAudioLibrary(nullptr) == 0, "no sound server answers: start one with scripts/sound-server start");
    QVERIFY(!files.tone("tone.mp3", 2).isEmpty());
    QVERIFY(!files.tone("tone.flac", 2).isEmpty());
    QVERIFY(!files.tone("song.wma", 2).isEmpty());
    QVERIFY(!files.tone("long.mp3", 20).isEmpty());
    // The extra encoder arguments make a variable-bit-rate MP3 with no Xing seek header, so its
    // length cannot be read from a header.
    QVERIFY(!files.tone("vbr.mp3", 20, 44100, 2, {"-c:a", "libmp3lame", "-q:a", "4", "-write_xing", "0"}).isEmpty());
    QVERIFY(!files.tone("first.ogg", 7.5).isEmpty());
    QVERIFY(!files.tone("second.ogg", 2.5).isEmpty());
    // Two Ogg files of 7.5 s and 2.5 s chained into one, so the expected total is 10 s, not the
    // last link's 2.5 s.
    QVERIFY(!files.joined("chained.ogg", {"first.ogg", "second.ogg"}).isEmpty());
    QVERIFY(!copy("tone.mp3", "song.CDA").isEmpty());
    QVERIFY(!copy("tone.mp3", "disc.cda/song.mp3").isEmpty());
    QVERIFY(!copy("tone.mp3", "x.cda.cda").isEmpty());
    QVERIFY(!copy("tone.mp3", "mix.wma.d/song.mp3").isEmpty());
    QVERIFY(!copy("tone.mp3", "Best.Cdas/song.mp3").isEmpty());
    QVERIFY(!copy("tone.mp3", "my.flac.rips/song.mp3").isEmpty());
    QVERIFY(!copy("tone.mp3", "mp3.wma").isEmpty());
    QVERIFY(!copy("tone.flac", "LOUD.FLAC").isEmpty());
    QVERIFY(!copy("tone.flac", "a.flac.flac").isEmpty());
    // 44 bytes of 'x' under a CD-track name, so a .cda file that holds no audio.
    QVERIFY(!files.write("track01.cda", QByteArray(44, 'x')).isEmpty());
    QVERIFY(!files.write("text.mp3", "not audio\n").isEmpty());
}

void TestAudioPreview::cleanupTestCase()
{
    // Releases the library started in initTestCase, after every slot has run.
    BASS_Free();
}

void TestAudioPreview::probe_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<double>("seconds");

    QTest::newRow("mp3") << files.path("tone.mp3") << true << 2.0;
    QTest::newRow("flac") << files.path("tone.flac") << true << 2.0;
    QTest::newRow("wma") << files.path("song.wma") << true << 2.0;
    // The demuxer guesses these from the bit rate and the last link: they
    // once probed as 18.9 s and 2.5 s.
    QTest::newRow("VBR mp3 without a seek header") << files.path("vbr.mp3") << true << 20.0;
    QTest::newRow("two Vorbis streams chained") << files.path("chained.ogg") << true << 10.0;
    // Only four characters long, and the file does not exist; it must be refused.
    QTest::newRow("4 characters") << QStringLiteral("/a.m") << false << 0.0;
    QTest::newRow(".cda in the folder takes the generic call") << files.path("disc.cda/song.mp3") << true << 2.0;
    QTest::newRow("CD track file") << files.path("track01.cda") << false << 0.0;
    QTest::newRow(".wma in the folder") << files.path("mix.wma.d/song.mp3") << true << 2.0;
    QTest::newRow("not audio") << files.path("text.mp3") << false << 0.0;
    QTest::newRow("missing") << files.path("missing.mp3") << false << 0.0;
}

void TestAudioPreview::probe()
{
    QFETCH(QString, path);
    QFETCH(bool, opens);
    QFETCH(double, seconds);

    // Preset to -1 so a refused probe can be shown to leave the duration untouched.
    double duration = -1;
    const BASS_CHANNELINFO *info = ProbeAudioFile(path, &duration);
    QCOMPARE(info != nullptr, opens);
    if (!opens) {
        QCOMPARE(duration, -1.0);
        return;
    }
    // Lengths may differ from the nominal tone length by up to 0.1 s. For example, 2.04 s passes
    // for a 2 s row.
    QVERIFY2(qAbs(duration - seconds) < 0.1, qPrintable(QString::number(duration)));
    QVERIFY(info->freq > 0);
    QVERIFY(info->chans > 0);
    // The record outlives the probe's stream, and so does the name in it.
    QCOMPARE(QString::fromLocal8Bit(info->filename), path);
}

void TestAudioPreview::probeWithoutDurationPointer()
{
    // A null duration pointer is accepted; the probe still returns the record.
    QVERIFY(ProbeAudioFile(files.path("tone.mp3"), nullptr));
}

// Files that once hung the probe, held it up reading hundreds of MB, or gave
// a length far beyond what can be played. Big files are sparse.
void TestAudioPreview::probeHostileFile_data()
{
    QTest::addColumn<QString>("path");
    // Rows with -1 expect the probe to refuse the file. Any value of 0 or more is the length it
    // must report.
    QTest::addColumn<double>("seconds"); // -1: refused

    const QString fifo = files.path("pipe.mp3");
    // mkfifo returns 0 on success. Opening a fifo for reading blocks until a writer appears, so a
    // probe that opened it would hang.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QTest::newRow("named pipe") << fifo << -1.0;

    // Copies a fixture and extends it with zeros to the given size. It yields an empty path if
    // either step fails, which probeHostileFile rejects at its first check.
    const auto padded = [this](const QString &from, const QString &to, qint64 size) {
        const QString path = copy(from, to);
        return !path.isEmpty() && QFile::resize(path, size) ? path : QString();
    };
    // 100 << 20 is 104,857,600 bytes (100 MiB), so the length must still come out as the 2 s of
    // real audio, not be estimated from the file size.
    QTest::newRow("mp3 padded with zeros") << padded("tone.mp3", "zeros.mp3", 100 << 20) << 2.0;
    QTest::newRow("flac padded with zeros") << padded("tone.flac", "zeros.flac", 100 << 20) << 2.0;

    // An ID3 header claiming a 256 MB tag, then nothing but zeros.
    const QString tag = files.write("tag.mp3", QByteArray("ID3\x04\0\0\x7f\x7f\x7f\x7f", 10));
    QVERIFY(QFile::resize(tag, 100 << 20));
    QTest::newRow("huge ID3 tag") << tag << -1.0;

    QFile mp3(files.path("tone.mp3"));
    QVERIFY(mp3.open(QIODevice::ReadOnly));
    // 2 << 20 is 2 MiB of noise. The same bytes are appended to both the CBR and the VBR tone.
    const QByteArray noise = NoiseBytes(2 << 20);
    QTest::newRow("mp3 with random bytes after it") << files.write("noise.mp3", mp3.readAll() + noise) << 2.0;
    // Without a seek header the frames are counted: up to the bytes that
    // follow them, which are not counted along.
    QFile vbr(files.path("vbr.mp3"));
    QVERIFY(vbr.open(QIODevice::ReadOnly));
    QTest::newRow("VBR mp3 with random bytes after it") << files.write("vbr-noise.mp3", vbr.readAll() + noise) << 20.0;
    QTest::newRow("VBR mp3 padded with zeros") << padded("vbr.mp3", "vbr-zeros.mp3", 100 << 20) << 20.0;

    // Its last packet cut short: only whole packets are played.
    const QString wma = files.tone("long.wma", 4);
    QFile whole(wma);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    // Keeps the first half of the file's bytes, which can end inside a packet.
    const QString cut = files.write("cut.wma", whole.read(whole.size() / 2));
    QVERIFY(!files.make("cut-decoded.wav", {"-i", cut}).isEmpty());
    double decoded = 0;
    // The expected length is measured by probing a WAV decoded from the cut file, rather than
    // fixed in advance. Whatever whole packets decode to is the target.
    QVERIFY(ProbeAudioFile(files.path("cut-decoded.wav"), &decoded));
    QTest::newRow("wma cut in a packet") << cut << decoded;

    // Lists of other files, named as songs: read as audio they would open
    // what they list.
    const QString listed = copy("tone.mp3", "listed.mp3");
    QTest::newRow("playlist named .mp3") << files.write("playlist.mp3",
                                                        "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\n"
                                                            + QFile::encodeName(listed) + "\n#EXT-X-ENDLIST\n")
                                         << -1.0;
    QTest::newRow("concat script named .mp3")
        << files.write("concat.mp3", "ffconcat version 1.0\nfile " + QFile::encodeName(listed) + "\n") << -1.0;
}

void TestAudioPreview::probeHostileFile()
{
    QFETCH(QString, path);
    QFETCH(double, seconds);
    // Catches a fixture that could not be built, such as a failed copy or resize in the padded
    // helper.
    QVERIFY(!path.isEmpty());

    double duration = -1;
    const BASS_CHANNELINFO *info = ProbeAudioFile(path, &duration);
    // Whether the probe opens must match the sign of the expected seconds; the length is checked
    // only when it opened.
    QCOMPARE(info != nullptr, seconds >= 0);
    if (info)
        QVERIFY2(qAbs(duration - seconds) < 0.1,
                 qPrintable(QStringLiteral("%1 s, %2 expected").arg(duration).arg(seconds)));
}

void TestAudioPreview::isAudioFileUsesTheProbe()
{
    QCOMPARE(IsAudioFile(files.path("tone.mp3")), 1);
    QCOMPARE(IsAudioFile(files.path("text.mp3")), 0);
    // MP3 content under a .txt name is refused, so acceptance depends on the name as well as the
    // probe.
    QCOMPARE(IsAudioFile(copy("tone.mp3", "tone.txt")), 0);
}

// The probe and the player choose the creation call alike, so a file the
// probe accepts can be previewed, and one it refuses cannot.
void TestAudioPreview::probeAndOpenAgree_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("opens");

    QTest::newRow("mp3") << files.path("tone.mp3") << true;
    QTest::newRow("wma") << files.path("song.wma") << true;
    QTest::newRow("flac in capitals") << files.path("LOUD.FLAC") << true;
    QTest::newRow(".flac twice") << files.path("a.flac.flac") << true;
    // An MP3 named for another format goes to that format's add-on, which
    // refuses it; the probe once took the generic call and accepted it.
    QTest::newRow("mp3 named .CDA") << files.path("song.CDA") << false;
    QTest::newRow("mp3 named .cda.cda") << files.path("x.cda.cda") << false;
    QTest::newRow("mp3 named .wma") << files.path("mp3.wma") << false;
    QTest::newRow("CD track file") << files.path("track01.cda") << false;
    // The file's own extension chooses, not a folder's name.
    QTest::newRow("mp3 in a .cda folder") << files.path("disc.cda/song.mp3") << true;
    QTest::newRow("mp3 in a .wma folder") << files.path("mix.wma.d/song.mp3") << true;
    QTest::newRow("mp3 in a .Cdas folder") << files.path("Best.Cdas/song.mp3") << true;
    QTest::newRow("mp3 in a .flac. folder") << files.path("my.flac.rips/song.mp3") << true;
    QTest::newRow("4 characters") << QStringLiteral("/a.m") << false;
    QTest::newRow("not audio") << files.path("text.mp3") << false;
    QTest::newRow("missing") << files.path("missing.mp3") << false;
}

void TestAudioPreview::probeAndOpenAgree()
{
    QFETCH(QString, path);
    QFETCH(bool, opens);

    QCOMPARE(ProbeAudioFile(path, nullptr) != nullptr, opens);
    // The volume given here must be applied to each stream Open creates.
    AudioPreviewPlayer player(0.25f);
    // Open returns 0 on success and 1 on failure, mirroring the probe's answer for the same path.
    QCOMPARE(player.Open(path), opens ? 0 : 1);
    QCOMPARE(player.stream != 0, opens);
    if (opens) {
        QCOMPARE(player.path, path);
        float volume = 0;
        QVERIFY(BASS_ChannelGetAttribute(player.stream, BASS_ATTRIB_VOL, &volume));
        QCOMPARE(volume, 0.25f);
        // After Open the stream is stopped; playing is left to the caller.
        QCOMPARE(BASS_ChannelIsActive(player.stream), DWORD(BASS_ACTIVE_STOPPED));
    }
}

void TestAudioPreview::failedOpenLeavesPlayerEmpty()
{
    AudioPreviewPlayer player(1.0f);
    // Stop must tolerate having no stream at all.
    player.Stop(); // with no stream: nothing happens
    QCOMPARE(player.Open(files.path("tone.mp3")), 0);
    const HSTREAM first = player.stream;
    QCOMPARE(player.Open(files.path("text.mp3")), 1);
    // A failed Open leaves no stream, but the path keeps the last file that opened.
    QCOMPARE(player.stream, 0u);
    QCOMPARE(player.path, files.path("tone.mp3"));
    // The earlier stream was freed.
    QCOMPARE(BASS_ChannelIsActive(first), DWORD(BASS_ACTIVE_STOPPED));
    // Must follow the call above directly: the error code belongs to the last library call.
    // BASS_ERROR_HANDLE shows the first handle was no longer valid.
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

void TestAudioPreview::stopRewinds()
{
    AudioPreviewPlayer player(1.0f);
    QCOMPARE(player.Open(files.path("long.mp3")), 0);
    QVERIFY(BASS_ChannelPlay(player.stream, FALSE));
    // Waits up to 8 s for playback to advance past byte 0, so the rewind below is observable.
    QTRY_VERIFY_WITH_TIMEOUT(BASS_ChannelGetPosition(player.stream, BASS_POS_BYTE) > 0, 8000);
    player.Stop();
    QCOMPARE(BASS_ChannelIsActive(player.stream), DWORD(BASS_ACTIVE_STOPPED));
    // Stop both stops the stream and sets its position back to byte 0.
    QCOMPARE(BASS_ChannelGetPosition(player.stream, BASS_POS_BYTE), QWORD(0));
}

void TestAudioPreview::formatDuration_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");

    // 3725.5 s is 1 h (3600) + 2 min (120) + 5 s + 0.5 s, so the output is "1:02:05.500".
    QTest::newRow("hours, minutes, seconds, milliseconds") << 3725.5 << "1:02:05.500";
    QTest::newRow("zero") << 0.0 << "0:00:00.000";
    QTest::newRow("hours not padded") << 36000.0 << "10:00:00.000";
    // 59.9999 truncates to .999 rather than rounding up to "0:01:00.000".
    QTest::newRow("milliseconds truncated") << 59.9999 << "0:00:59.999";
}

void TestAudioPreview::formatDuration()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(FormatDuration(seconds), text);
}

void TestAudioPreview::driveProbe()
{
    // The length is printed with three decimals, then formatted as FormatDuration gives it. Both
    // must be about 2.0 s.
    QVERIFY(QRegularExpression(QStringLiteral("^probe: ok 2\\.0\\d\\d 0:00:02\\.0\\d\\d$"))
                .match(drive({"probe", files.path("tone.mp3")}))
                .hasMatch());
    QCOMPARE(drive({"probe", files.path("text.mp3")}), QStringLiteral("probe: refused"));
}

void TestAudioPreview::drivePlay()
{
    const QString out = drive({"play", files.path("long.mp3"), "1.5"});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^play: (\\d+\\.\\d{3})$")).match(out);
    QVERIFY2(m.hasMatch(), qPrintable(out));
    const double reached = m.captured(1).toDouble();
    // The reported position must be above 0 and below 1.8, leaving 0.3 above the 1.5 passed to
    // play.
    QVERIFY2(reached > 0 && reached < 1.8, qPrintable(out));
    QCOMPARE(drive({"play", files.path("text.mp3"), "1"}), QStringLiteral("play: not opened (error 41)"));
}

void TestAudioPreview::initFailsWithoutDevice()
{
    // A desktop whose sound server is gone: nothing answers at its socket.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the sound client at a socket that does not exist. Only the child process gets this
    // environment, so the library already started in this process is unaffected.
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + files.path("no-such-socket"));
    QCOMPARE(drive({"probe", files.path("tone.mp3")}, env), QStringLiteral("probe: no audio device (error 23)"));
}

QTEST_MAIN(TestAudioPreview)
#include "tst_audiopreview.moc"

// playback_continuity_ratio: seconds of sound recorded from the default
//   sink's monitor within the tone's length from its first sound, while the
//   preview player plays a 10-second MP3 tone, divided by the same for
//   paplay playing that MP3 decoded to WAV by the encoder. Gaps in playback
//   (the device starved of samples) push sound out of the window. Runs
//   alternate so that both meet the same load; the medians of a few runs
//   are compared. 1 is as continuous as paplay.
#include "bench/support/benchsetup.h"
#include "bench/support/benchsupport.h"
#include "core/audiopreviewplayer.h"
#include "core/audiostartup.h"
#include "tests/encoding/encodingfixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int Rate = 44100;
constexpr int BlockFrames = Rate / 100; // 10 ms
constexpr double ToneSeconds = 10;
constexpr int Runs = 5;
// The tone peaks at an eighth of full scale; the null sink's silence is 0.
constexpr int SoundLevel = 512;

// Seconds of sound in the recording (16-bit mono at Rate) within window
// seconds from the first sound.
double heardSeconds(const QByteArray &recording, double window)
{
    const auto *samples = reinterpret_cast<const qint16 *>(recording.constData());
    const qsizetype blocks = recording.size() / 2 / BlockFrames;
    qsizetype first = -1;
    qsizetype heard = 0;
    for (qsizetype b = 0; b < blocks; ++b) {
        int peak = 0;
        for (int i = 0; i < BlockFrames; ++i)
            peak = qMax(peak, std::abs(int(samples[b * BlockFrames + i])));
        if (peak < SoundLevel)
            continue;
        if (first < 0)
            first = b;
        if (double(b - first) / 100 >= window)
            break;
        ++heard;
    }
    return double(heard) / 100;
}

// Records the sink's monitor while play runs; the seconds heard, or -1 when
// nothing could be recorded.
double recordWhile(const QString &folder, const std::function<bool()> &play)
{
    const QString raw = QDir(folder).filePath(QStringLiteral("monitor.raw"));
    QFile::remove(raw);
    QProcess recorder;
    recorder.setStandardOutputFile(raw);
    recorder.start(QStringLiteral("parec"),
                   {QStringLiteral("-d"), QStringLiteral("@DEFAULT_MONITOR@"), QStringLiteral("--raw"),
                    QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(Rate),
                    QStringLiteral("--channels=1")});
    if (!recorder.waitForStarted(5000))
        return -1;
    for (int waited = 0; waited < 5000 && QFileInfo(raw).size() == 0; waited += 10)
        QThread::msleep(10);
    QThread::msleep(300);
    const bool played = play();
    QThread::msleep(500);
    recorder.terminate();
    recorder.waitForFinished(5000);
    QFile file(raw);
    if (!played || !file.open(QIODevice::ReadOnly))
        return -1;
    return heardSeconds(file.readAll(), ToneSeconds);
}

bool playWithPreviewPlayer(const QString &mp3)
{
    AudioPreviewPlayer player(1.0f);
    if (player.Open(mp3) != 0 || !BASS_ChannelPlay(player.stream, FALSE))
        return false;
    while (BASS_ChannelIsActive(player.stream) == BASS_ACTIVE_PLAYING)
        QThread::msleep(20);
    return true;
}

bool playWithPaplay(const QString &wav)
{
    QProcess paplay;
    paplay.start(QStringLiteral("paplay"), {wav});
    return paplay.waitForFinished(60000) && paplay.exitStatus() == QProcess::NormalExit && paplay.exitCode() == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSetUp bench(argc, argv, BenchSetUp::Console);
    QTemporaryDir folder;
    const QString mp3 = MakeAudio(folder.path(), QStringLiteral("tone.mp3"), ToneSeconds);
    const QString wav = folder.filePath(QStringLiteral("tone.wav"));
    if (mp3.isEmpty()
        || RunProgram(EncoderPath(),
                      {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-i"),
                       QStringLiteral("file:") + mp3, QStringLiteral("file:") + wav})
            != 0) {
        std::fprintf(stderr, "bench_audio_continuity: could not make the tone\n");
        return 1;
    }
    if (const int error = StartAudioLibrary(nullptr)) {
        std::fprintf(stderr, "bench_audio_continuity: no audio device (error %d)\n", error);
        return 1;
    }

    std::vector<double> player;
    std::vector<double> paplay;
    for (int run = 0; run < Runs; ++run) {
        const double ours = recordWhile(folder.path(), [&] { return playWithPreviewPlayer(mp3); });
        const double theirs = recordWhile(folder.path(), [&] { return playWithPaplay(wav); });
        if (ours < 0 || theirs <= 0) {
            std::fprintf(stderr, "bench_audio_continuity: could not play and record the tone\n");
            return 1;
        }
        player.push_back(ours);
        paplay.push_back(theirs);
    }
    std::printf("playback_continuity_ratio: %.3f\n", Median(player) / Median(paplay));
    BASS_Free();
    return 0;
}

// probe_ms: ProbeAudioFile of a 10-minute MP3 (median of repeated probes).
// probe_counted_ms: the same for a 10-minute VBR MP3 without a seek header,
//   whose frames the probe counts.
// preview_start_ms: AudioPreviewPlayer::Open and play until the device is
//   handed the first samples (median).
// replay_start_ms: from the play command given once the tone has played to
//   its end (Play and Restart Playback in turn) to its first sound on the
//   default sink's monitor (median).
// playback_cpu_ratio: CPU time of this process while an MP3 preview plays,
//   divided by the wall time.
#include "bench/audio/monitortone.h"
#include "bench/support/benchsetup.h"
#include "bench/support/benchsupport.h"
#include "core/audiopreviewplayer.h"
#include "core/audioprobe.h"
#include "core/audiostartup.h"
#include "platform/audio/audiostats.h"
#include "tests/encoding/encodingfixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void print(const char *name, double value)
{
    std::printf("%s: %.3f\n", name, value);
    std::fflush(stdout);
}

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// -1 when the probe fails or finds less than the ten minutes.
double medianProbeMs(const QString &path)
{
    std::vector<double> probes;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer t;
        t.start();
        double duration = 0;
        if (!ProbeAudioFile(path, &duration) || duration < 599)
            return -1;
        probes.push_back(t.nsecsElapsed() / 1e6);
    }
    return Median(probes);
}

constexpr double ReplayToneHz = 3000;

// One second of a tone at ReplayToneHz, at half of full scale: the monitor
// tells it from the other sound on a shared sink.
QString makeReplayTone(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("replay.mp3"));
    const QStringList arguments = {QStringLiteral("-v"),
                                   QStringLiteral("error"),
                                   QStringLiteral("-y"),
                                   QStringLiteral("-f"),
                                   QStringLiteral("lavfi"),
                                   QStringLiteral("-i"),
                                   QStringLiteral("aevalsrc=0.5*sin(2*PI*%1*t):s=44100:d=1").arg(ReplayToneHz),
                                   QStringLiteral("-ac"),
                                   QStringLiteral("2"),
                                   QStringLiteral("file:") + path};
    return RunProgram(EncoderPath(), arguments) == 0 ? path : QString();
}

bool playsToItsEnd(HSTREAM stream, MonitorTone &monitor)
{
    QElapsedTimer waited;
    waited.start();
    while (BASS_ChannelIsActive(stream) == BASS_ACTIVE_PLAYING && waited.elapsed() < 10000)
        monitor.listen(20);
    return BASS_ChannelIsActive(stream) == BASS_ACTIVE_STOPPED;
}

// The median of the replays' starts, in ms; -1 when one was never heard.
double medianReplayStartMs(const QString &tone)
{
    MonitorTone monitor(ReplayToneHz);
    AudioPreviewPlayer player(1.0f);
    if (!monitor.start() || player.Open(tone) != 0 || !BASS_ChannelPlay(player.stream, FALSE)
        || !playsToItsEnd(player.stream, monitor))
        return -1;
    std::vector<double> starts;
    for (int i = 0; i < 8; ++i) {
        if (!monitor.waitForQuiet(300, 5000))
            return -1;
        const qint64 begin = nowNs();
        if (i % 2) // Restart Playback
            player.Stop();
        BASS_ChannelPlay(player.stream, FALSE);
        const qint64 heard = monitor.heardAfter(begin, 3000);
        if (!heard || !playsToItsEnd(player.stream, monitor))
            return -1;
        starts.push_back((heard - begin) / 1e6);
    }
    return Median(starts);
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSetUp bench(argc, argv, BenchSetUp::Console);
    QTemporaryDir folder;
    const QString mp3 = MakeAudio(folder.path(), QStringLiteral("ten-minutes.mp3"), 600, 44100, 2,
                                  {QStringLiteral("-b:a"), QStringLiteral("192k")});
    const QString vbr =
        MakeAudio(folder.path(), QStringLiteral("ten-minutes-vbr.mp3"), 600, 44100, 2,
                  {QStringLiteral("-q:a"), QStringLiteral("2"), QStringLiteral("-write_xing"), QStringLiteral("0")});
    if (mp3.isEmpty() || vbr.isEmpty()) {
        std::fprintf(stderr, "bench_audio: could not make the test MP3\n");
        return 1;
    }
    if (const int error = StartAudioLibrary(nullptr)) {
        std::fprintf(stderr, "bench_audio: no audio device (error %d)\n", error);
        return 1;
    }

    for (const auto &[name, path] : {std::pair{"probe_ms", mp3}, std::pair{"probe_counted_ms", vbr}}) {
        const double ms = medianProbeMs(path);
        if (ms < 0) {
            std::fprintf(stderr, "bench_audio: probe of %s failed\n", qPrintable(path));
            return 1;
        }
        print(name, ms);
    }

    AudioPreviewPlayer player(1.0f);
    std::vector<double> starts;
    for (int i = 0; i < 9; ++i) {
        const qint64 begin = nowNs();
        if (player.Open(mp3) != 0 || !BASS_ChannelPlay(player.stream, FALSE)) {
            std::fprintf(stderr, "bench_audio: preview failed (error %d)\n", BASS_ErrorGetCode());
            return 1;
        }
        qint64 first = 0;
        for (int waited = 0; waited < 2000 && !(first = AudioStreamFirstSampleNs(player.stream)); ++waited)
            QThread::msleep(1);
        if (!first) {
            std::fprintf(stderr, "bench_audio: the device was never handed samples\n");
            return 1;
        }
        starts.push_back((first - begin) / 1e6);
        player.Stop();
    }
    print("preview_start_ms", Median(starts));

    const QString replayTone = makeReplayTone(folder.path());
    const double replay = replayTone.isEmpty() ? -1 : medianReplayStartMs(replayTone);
    PrintAgainstGoal("replay_start_ms", replay, 0, 100, replay >= 0);

    player.Open(mp3);
    BASS_ChannelPlay(player.stream, FALSE);
    waitMs(500);
    const double cpuBefore = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    waitMs(6000);
    const double ratio = (CpuSeconds() - cpuBefore) / (wall.nsecsElapsed() / 1e9);
    print("playback_cpu_ratio", ratio);
    player.Stop();
    BASS_StreamFree(player.stream);
    player.stream = 0;
    BASS_Free();
    return 0;
}

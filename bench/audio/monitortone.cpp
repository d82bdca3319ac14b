#include "bench/audio/monitortone.h"

#include <QElapsedTimer>
#include <QStringList>

#include <chrono>
#include <cmath>

namespace {

constexpr int Rate = 44100;
constexpr int BlockFrames = Rate / 100; // 10 ms
constexpr qint64 BlockNs = 10'000'000;
// Amplitude at the tone's frequency, of full scale, from which it counts as
// heard: a tenth, so a block is heard once the tone (at half of full scale)
// fills a fifth of it, while a full-scale tone elsewhere, or noise, leaks far
// less into it.
constexpr double HeardLevel = 0.1;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

MonitorTone::MonitorTone(double f)
    : frequency(f)
{
}

MonitorTone::~MonitorTone()
{
    recorder.kill();
    recorder.waitForFinished(5000);
}

bool MonitorTone::start()
{
    // No latency asked for, as an ordinary recorder: one that asked for a
    // small one would hold the sink to it, and hide what a listener meets.
    recorder.start(QStringLiteral("parec"),
                   {QStringLiteral("-d"), QStringLiteral("@DEFAULT_MONITOR@"), QStringLiteral("--raw"),
                    QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(Rate),
                    QStringLiteral("--channels=1")});
    if (!recorder.waitForStarted(5000))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (blocks.empty() && waited.elapsed() < 5000)
        readFor(100);
    return !blocks.empty();
}

void MonitorTone::readFor(int waitMs)
{
    if (recorder.bytesAvailable() == 0 && !recorder.waitForReadyRead(waitMs))
        return;
    pending += recorder.readAll();
    const qint64 at = nowNs();
    const qsizetype frames = pending.size() / 2;
    const qsizetype whole = frames / BlockFrames;
    const auto *samples = reinterpret_cast<const qint16 *>(pending.constData());
    for (qsizetype b = 0; b < whole; ++b) {
        // The last sample read was heard about now; those before it earlier.
        const qint64 after = frames - (b + 1) * BlockFrames;
        blocks.push_back({at - after * 1'000'000'000 / Rate, toneIn(samples + b * BlockFrames)});
    }
    pending.remove(0, int(whole * BlockFrames * 2));
}

bool MonitorTone::toneIn(const qint16 *samples) const
{
    // Goertzel's filter at the tone's frequency over one block.
    const double w = 2 * M_PI * frequency / Rate;
    const double c = 2 * std::cos(w);
    double s1 = 0;
    double s2 = 0;
    for (int i = 0; i < BlockFrames; ++i) {
        const double s = samples[i] / 32768.0 + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    const double amplitude = 2 * std::sqrt(qMax(power, 0.0)) / BlockFrames;
    return amplitude >= HeardLevel;
}

qint64 MonitorTone::heardAfter(qint64 fromNs, int timeoutMs)
{
    size_t next = 0;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        for (; next < blocks.size(); ++next)
            if (blocks[next].tone && blocks[next].endNs >= fromNs)
                return qMax(blocks[next].endNs - BlockNs, fromNs);
        if (waited.elapsed() > timeoutMs)
            return 0;
        readFor(50);
    }
}

void MonitorTone::listen(int ms)
{
    QElapsedTimer waited;
    waited.start();
    do
        readFor(qMax(1, ms - int(waited.elapsed())));
    while (waited.elapsed() < ms);
}

bool MonitorTone::waitForQuiet(int quietMs, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        readFor(50);
        qint64 quietNs = 0;
        for (auto it = blocks.rbegin(); it != blocks.rend() && !it->tone; ++it)
            quietNs += BlockNs;
        if (quietNs >= qint64(quietMs) * 1'000'000)
            return true;
    }
    return false;
}

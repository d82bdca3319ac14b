#include "platform/audio/mpegaudioframes.h"

#include <QByteArray>
#include <QIODevice>

namespace {

// Frames in a row that make a run: one header may be a stray sync word,
// four chained ones are not.
constexpr int RunLength = 4;

// How far past the last whole frame the count looks for the stream to go
// on; beyond it the rest counts as something else appended.
constexpr qint64 ResyncWindow = 64 * 1024;

// The largest frame: layer II of MPEG-2.5 at 160 kbit/s and 8 kHz, padded.
constexpr qint64 MaxFrameBytes = 2881;

// Bytes are read in blocks of this; only the part of the file the count
// reaches is read.
constexpr qint64 BlockBytes = 1 << 20;

struct FrameHeader
{
    int bytes = 0;   // 0: no header; -1: free format
    int samples = 0; // per channel
};

FrameHeader parseHeader(const uint8_t *data, qint64 available, int rate)
{
    if (available < 4)
        return {};
    const quint32 h = quint32(data[0]) << 24 | quint32(data[1]) << 16 | quint32(data[2]) << 8 | data[3];
    if ((h >> 21) != 0x7ff)
        return {};
    const int version = (h >> 19) & 3; // 0: 2.5, 2: 2, 3: 1
    const int layer = 4 - int((h >> 17) & 3);
    const int bitrateIndex = (h >> 12) & 15;
    const int rateIndex = (h >> 10) & 3;
    const int padding = (h >> 9) & 1;
    if (version == 1 || layer == 4 || bitrateIndex == 15 || rateIndex == 3)
        return {};
    static const int rates[3] = {44100, 48000, 32000};
    const int shift = version == 3 ? 0 : version == 2 ? 1 : 2;
    if (rates[rateIndex] >> shift != rate)
        return {};
    const int samples = layer == 1 ? 384 : layer == 3 && version != 3 ? 576 : 1152;
    if (bitrateIndex == 0)
        return {-1, samples};
    static const short kbps[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // 1, I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},    // 1, II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},     // 1, III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},    // 2, I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},         // 2, II and III
    };
    const int row = version == 3 ? layer - 1 : layer == 1 ? 3 : 4;
    const int bitrate = kbps[row][bitrateIndex] * 1000;
    if (layer == 1)
        return {(12 * bitrate / rate + padding) * 4, samples};
    if (layer == 3 && version != 3)
        return {72 * bitrate / rate + padding, samples};
    return {144 * bitrate / rate + padding, samples};
}

} // namespace

int MpegFrameBytes(const uint8_t *data, qint64 available, int rate)
{
    return parseHeader(data, available, rate).bytes;
}

// The parser gives real frames whole, while bytes after the end come out as
// packets of any size without a header.
bool IsMpegAudioFrame(const uint8_t *data, qint64 size, int rate)
{
    const int bytes = MpegFrameBytes(data, size, rate);
    return bytes == size || bytes == -1;
}

qint64 FindMpegFrameRun(const uint8_t *data, qint64 size, int rate)
{
    for (qint64 at = 0; at + 4 <= size; ++at) {
        qint64 next = at;
        int found = 0;
        for (; found < RunLength; ++found) {
            const int frameBytes = MpegFrameBytes(data + next, size - next, rate);
            if (frameBytes <= 0)
                break; // free format cannot be followed either
            next += frameBytes;
        }
        if (found == RunLength)
            return at;
    }
    return -1;
}

namespace {

// A stretch of the file in memory, read again when the count moves past it.
class FileWindow
{
public:
    explicit FileWindow(QIODevice &file)
        : io(file)
    {
    }

    // Bytes from offset on, at least want of them unless the file ends first.
    const uint8_t *at(qint64 offset, qint64 want, qint64 *available)
    {
        if (offset < from || (offset + want > from + bytes.size() && !reachesEnd)) {
            const qint64 asked = qMax(want, BlockBytes);
            bytes = io.seek(offset) ? io.read(asked) : QByteArray();
            from = offset;
            reachesEnd = bytes.size() < asked;
        }
        *available = from + bytes.size() - offset;
        if (*available <= 0)
            return nullptr;
        return reinterpret_cast<const uint8_t *>(bytes.constData()) + (offset - from);
    }

private:
    QIODevice &io;
    QByteArray bytes;
    qint64 from = 0;
    bool reachesEnd = false;
};

} // namespace

qint64 CountMpegAudioSamples(QIODevice &file, qint64 start, int rate)
{
    FileWindow window(file);
    qint64 samples = 0;
    qint64 at = qMax<qint64>(start, 0);
    for (;;) {
        qint64 available = 0;
        const uint8_t *data = window.at(at, MaxFrameBytes, &available);
        if (available <= 0)
            break;
        const FrameHeader frame = parseHeader(data, available, rate);
        if (frame.bytes < 0)
            return -1;
        if (frame.bytes > 0 && frame.bytes <= available) {
            samples += frame.samples;
            at += frame.bytes;
            continue;
        }
        if (frame.bytes > 0)
            break; // the last frame, cut short
        constexpr qint64 Search = ResyncWindow + RunLength * MaxFrameBytes;
        data = window.at(at, Search, &available);
        const qint64 run = FindMpegFrameRun(data, qMin(available, Search), rate);
        if (run < 0)
            break;
        at += run;
    }
    return samples > 0 ? samples : -1;
}

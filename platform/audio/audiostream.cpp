/*
 * Works out a stream's position in file frames: its stopped position, or where the device stream
 * began plus what the device both got and played, kept within the length.
 */
#include "platform/audio/audiostream.h"

qint64 AudioStream::currentFrames() const
{
    qint64 frames = position;
    if (state != State::Stopped && hasSink && outRate > 0) {
        const qint64 delivered = deliveredOutFrames * qint64(info.freq) / outRate;
        const qint64 played = playedUsecs * qint64(info.freq) / 1000000;
        frames = baseFrames + qMin(delivered, played);
    }
    if (lengthFrames >= 0)
        frames = qMin(frames, lengthFrames);
    return frames;
}

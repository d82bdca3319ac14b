#include "platform/audio/audiosource.h"

#include "platform/audio/audiostream.h"

#include <QIODevice>

#include <chrono>

AudioSource::AudioSource(std::shared_ptr<AudioStream> s, quint64 g)
    : stream(std::move(s)),
      generation(g)
{
}

void AudioSource::feed(QIODevice *device, qint64 room)
{
    if (!leftover.isEmpty()) {
        const qint64 written = device->write(leftover.constData(), qMin<qint64>(room, leftover.size()));
        if (written <= 0)
            return;
        leftover.remove(0, int(written));
        room -= written;
        if (!leftover.isEmpty())
            return;
    }
    if (finished || room <= 0)
        return;

    // Only this thread touches the decoder once the stream exists, so it
    // decodes without the lock: a slow read must not hold up the calls that
    // wait for the lock on the calling thread.
    bool seek = false;
    qint64 seekTarget = 0;
    {
        std::lock_guard<std::mutex> hold(stream->lock);
        if (stream->generation != generation)
            return;
        if (stream->needSeek) {
            seek = stream->seekTarget != stream->decoderAt;
            seekTarget = stream->seekTarget;
            stream->needSeek = false;
        }
        stream->decoderAt = -1;
    }
    AudioDecoder &decoder = stream->decoder;
    if (seek)
        decoder.seek(seekTarget);
    scratch.resize(int(room));
    const qint64 n = decoder.read(scratch.data(), room);
    const bool atEnd = decoder.atEnd();
    {
        std::lock_guard<std::mutex> hold(stream->lock);
        if (stream->generation != generation)
            return; // stopped or sent elsewhere meanwhile: these samples are not wanted
        if (atEnd) {
            finished = true;
            stream->sourceEnded = true;
        }
        if (n <= 0)
            return;
        stream->deliveredOutFrames += n / decoder.outputFrameBytes();
    }
    if (stream->firstSampleNs.load() == 0) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        stream->firstSampleNs = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    }
    const qint64 written = qMax<qint64>(device->write(scratch.constData(), n), 0);
    if (written < n)
        leftover = scratch.mid(int(written), int(n - written));
}

#include "platform/audio/audiooutputworker.h"

#include "platform/audio/audiosource.h"
#include "platform/audio/audiostream.h"

#include <vector>

namespace {

constexpr int TickMs = 20;
// Asked of the device for each stream (the sound server keeps about half of
// it queued). A server that ran ahead while idle, as a null sink does by up
// to 2 s, takes a new stream's first buffer at once and then waits: with a
// fifth of a second the sound broke off early in playback for over a second.
constexpr qint64 BufferUsecs = 1000000;

AVSampleFormat sampleFormatOf(SoundSampleKind kind)
{
    switch (kind) {
    case SoundSampleKind::UInt8: return AV_SAMPLE_FMT_U8;
    case SoundSampleKind::Int32: return AV_SAMPLE_FMT_S32;
    case SoundSampleKind::Float: return AV_SAMPLE_FMT_FLT;
    case SoundSampleKind::Int16: break;
    }
    return AV_SAMPLE_FMT_S16;
}

} // namespace

AudioOutputWorker::AudioOutputWorker(std::unique_ptr<SoundDevice> d)
    : device(std::move(d)),
      format(device->format()),
      ticker(this)
{
    ticker.setInterval(TickMs);
    connect(&ticker, &QTimer::timeout, this, &AudioOutputWorker::tick);
}

// shutdown has emptied the entries and destroyed every device stream.
AudioOutputWorker::~AudioOutputWorker() = default;

void AudioOutputWorker::start(const std::shared_ptr<AudioStream> &stream, quint64 generation)
{
    if (shutDown)
        return;
    drop(stream.get());
    bool ready;
    {
        std::lock_guard<std::mutex> hold(stream->lock);
        if (stream->generation != generation)
            return; // asked to stop or go elsewhere since
        ready = stream->outRate != 0;
    }
    // The decoder is this thread's alone: made ready without the lock.
    if (!ready)
        ready = stream->decoder.setOutputFormat(format.sampleRate, format.channels, sampleFormatOf(format.sample));
    float volume;
    {
        std::lock_guard<std::mutex> hold(stream->lock);
        if (ready)
            stream->outRate = format.sampleRate;
        if (stream->generation != generation)
            return;
        if (!ready) {
            stream->state = AudioStream::State::Stopped;
            stream->hasSink = false;
            return;
        }
        volume = stream->volume;
    }
    // Not under the stream's lock: the device may pull samples right away.
    std::unique_ptr<SoundSink> sink = device->makeSink(BufferUsecs);
    sink->setVolume(volume);
    Entry &entry = entries[stream.get()];
    entry.stream = stream;
    entry.source = std::make_shared<AudioSource>(stream, generation);
    entry.generation = generation;
    entry.device = sink->start();
    entry.sink = std::move(sink);
    if (entry.device) {
        // The server has answered everything asked of the device streams
        // stopped before this one opened.
        fenced = retired.size();
        entry.source->feed(entry.device, entry.sink->bytesFree());
        // Only now that this one is with the server may the one kept from
        // the last end go.
        if (parked) {
            parked->stop();
            retired.push_back(std::move(parked));
        }
    }
    if (!ticker.isActive())
        ticker.start();
    destroyFenced();
}

void AudioOutputWorker::suspend(AudioStream *stream)
{
    auto it = entries.find(stream);
    if (it != entries.end())
        it->second.sink->suspend();
}

void AudioOutputWorker::resume(AudioStream *stream)
{
    auto it = entries.find(stream);
    if (it != entries.end())
        it->second.sink->resume();
}

void AudioOutputWorker::setVolume(AudioStream *stream, float volume)
{
    auto it = entries.find(stream);
    if (it != entries.end())
        it->second.sink->setVolume(volume);
}

void AudioOutputWorker::shutdown()
{
    shutDown = true;
    ticker.stop();
    while (!entries.empty())
        drop(entries.begin()->first);
    if (parked) {
        parked->stop();
        retired.push_back(std::move(parked));
    }
    {
        // A device stream of its own, opened and closed, is the answer that
        // comes after every other; it is never written to, so it is safe.
        const std::unique_ptr<SoundSink> fence = device->makeSink(0);
        fence->start();
        fence->stop();
    }
    fenced = retired.size();
    destroyFenced();
}

void AudioOutputWorker::drop(AudioStream *stream)
{
    auto it = entries.find(stream);
    if (it == entries.end())
        return;
    std::unique_ptr<SoundSink> sink = std::move(it->second.sink);
    entries.erase(it);
    sink->stop();
    retired.push_back(std::move(sink));
}

void AudioOutputWorker::park(AudioStream *stream)
{
    auto it = entries.find(stream);
    if (it == entries.end())
        return;
    if (parked) {
        parked->stop();
        retired.push_back(std::move(parked));
    }
    parked = std::move(it->second.sink);
    entries.erase(it);
}

void AudioOutputWorker::destroyFenced()
{
    if (destroying)
        return; // called back from a destruction below, which goes on with the rest
    destroying = true;
    while (fenced > 0 && !retired.empty()) {
        std::unique_ptr<SoundSink> sink = std::move(retired.front());
        retired.erase(retired.begin());
        --fenced;
        sink.reset();
    }
    destroying = false;
}

void AudioOutputWorker::tick()
{
    std::vector<AudioStream *> finished;
    std::vector<AudioStream *> ended;
    for (auto &item : entries) {
        Entry &entry = item.second;
        AudioStream &s = *entry.stream;
        if (entry.device && entry.sink->state() != SoundSink::State::Suspended)
            entry.source->feed(entry.device, entry.sink->bytesFree());
        const qint64 played = entry.sink->processedUSecs();
        const SoundSink::State sinkState = entry.sink->state();
        const bool failed = !entry.device || entry.sink->failed();
        if (sinkState == SoundSink::State::Idle) {
            if (!entry.idleFor.isValid())
                entry.idleFor.start();
        } else {
            entry.idleFor.invalidate();
        }
        std::lock_guard<std::mutex> hold(s.lock);
        if (s.generation != entry.generation)
            continue;
        s.playedUsecs = played;
        const qint64 deliveredUsecs = s.outRate > 0 ? s.deliveredOutFrames * 1000000 / s.outRate : 0;
        // The device has played all it was given, or has sat idle for longer
        // than its buffer could last.
        const bool drained = s.sourceEnded
            && (played >= deliveredUsecs - TickMs * 1000
                || (entry.idleFor.isValid() && entry.idleFor.elapsed() > BufferUsecs / 1000 + 250));
        if (!drained && !failed)
            continue;
        s.playedUsecs = deliveredUsecs;
        s.position = drained && s.lengthFrames >= 0 ? s.lengthFrames : s.currentFrames();
        s.state = AudioStream::State::Stopped;
        s.ended = drained;
        s.hasSink = false;
        ++s.generation;
        (drained ? ended : finished).push_back(item.first);
    }
    for (AudioStream *stream : finished)
        drop(stream);
    for (AudioStream *stream : ended)
        park(stream);
    if (entries.empty())
        ticker.stop();
}

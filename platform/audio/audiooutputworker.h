#pragma once

#include "platform/audio/sounddevice.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <map>
#include <memory>
#include <vector>

class AudioSource;
class AudioStream;
class QIODevice;

// Lives on the output thread: owns the device streams and, while any plays,
// feeds them, tells each stream how far the device has played it and when it
// has ended. Every device stream is made, stopped and destroyed on this
// thread, and by this object alone.
class AudioOutputWorker : public QObject
{
public:
    explicit AudioOutputWorker(std::unique_ptr<SoundDevice> device);
    ~AudioOutputWorker() override;

    void start(const std::shared_ptr<AudioStream> &stream, quint64 generation);
    void suspend(AudioStream *stream);
    void resume(AudioStream *stream);
    // Silences the stream's device stream at once and takes it out of the
    // entries, to be destroyed once it is safe (destroyFenced).
    void drop(AudioStream *stream);
    void setVolume(AudioStream *stream, float volume);
    // Stops and destroys every device stream; nothing starts afterwards.
    // Called on the output thread before it ends.
    void shutdown();

private:
    struct Entry
    {
        std::shared_ptr<AudioStream> stream;
        std::unique_ptr<SoundSink> sink;
        QIODevice *device = nullptr; // the sink's
        std::shared_ptr<AudioSource> source;
        quint64 generation = 0;
        QElapsedTimer idleFor;
    };

    void tick();
    // Keeps the device stream of a stream that played to its end with the
    // sound server, silent, until the next one has opened. A server left
    // with no stream lets its clock run ahead by as much as its largest
    // latency (a null sink's 2 s), and takes a new stream in only as far
    // back as that stream's own latency: a play after the end was heard a
    // second late. With one of ours still there it keeps to our latency.
    void park(AudioStream *stream);
    // A stopped device stream may still be called back by the sound
    // server's thread, for what it asked before it stopped (the sink asks to
    // drain when it runs dry at the end), until the server has answered.
    // The server answers in order, so once a later device stream has opened
    // the ones stopped before it are safe to destroy. Destroying one runs
    // this thread's waiting events (the sink does so), which may call back
    // into this object: that happens only here, with no entry in use.
    void destroyFenced();

    std::unique_ptr<SoundDevice> device;
    SoundFormat format;
    QTimer ticker;
    std::map<AudioStream *, Entry> entries;
    std::unique_ptr<SoundSink> parked;               // ran dry at the end, still open
    std::vector<std::unique_ptr<SoundSink>> retired; // stopped, oldest first
    size_t fenced = 0;                               // how many of the retired are safe to destroy
    bool destroying = false;
    bool shutDown = false;
};

#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <map>
#include <memory>

class AudioSource;
class AudioStream;
class QAudioSink;
class QIODevice;

// Lives on the output thread: owns the device streams and, while any plays,
// feeds them, tells each stream how far the device has played it and when it has ended.
class AudioOutputWorker : public QObject
{
public:
    AudioOutputWorker(const QAudioDevice &device, const QAudioFormat &format);
    ~AudioOutputWorker() override;

    void start(const std::shared_ptr<AudioStream> &stream, quint64 generation);
    void suspend(AudioStream *stream);
    void resume(AudioStream *stream);
    void drop(AudioStream *stream);
    void setVolume(AudioStream *stream, float volume);

private:
    struct Entry
    {
        std::shared_ptr<AudioStream> stream;
        QAudioSink *sink = nullptr;
        QIODevice *device = nullptr;
        std::shared_ptr<AudioSource> source;
        quint64 generation = 0;
        QElapsedTimer idleFor;
    };

    void tick();
    void release(Entry &entry);

    QAudioDevice device;
    QAudioFormat format;
    QTimer ticker;
    std::map<AudioStream *, Entry> entries;
};

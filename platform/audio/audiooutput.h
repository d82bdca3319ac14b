#pragma once

#include <QThread>

#include <memory>

class AudioStream;
class AudioOutputWorker;
class SoundDevice;

// The output device and the thread that feeds it: one device stream per
// playing stream, filled by decoding on this thread. Every call returns at
// once; the work is done on the output thread, in the order asked.
class AudioOutput
{
public:
    explicit AudioOutput(std::unique_ptr<SoundDevice> device);
    ~AudioOutput();
    AudioOutput(const AudioOutput &) = delete;
    AudioOutput &operator=(const AudioOutput &) = delete;

    // Plays the stream from where it stands, as its device stream generation.
    void start(const std::shared_ptr<AudioStream> &stream, quint64 generation);
    void suspend(const std::shared_ptr<AudioStream> &stream);
    void resume(const std::shared_ptr<AudioStream> &stream);
    void drop(const std::shared_ptr<AudioStream> &stream);
    void setVolume(const std::shared_ptr<AudioStream> &stream, float volume);

private:
    QThread thread;
    std::unique_ptr<AudioOutputWorker> worker;
};

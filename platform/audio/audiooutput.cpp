#include "platform/audio/audiooutput.h"

#include "platform/audio/audiooutputworker.h"
#include "platform/audio/audiostream.h"

AudioOutput::AudioOutput(const QAudioDevice &device, const QAudioFormat &format)
    : worker(new AudioOutputWorker(device, format))
{
    thread.setObjectName(QStringLiteral("audio output"));
    worker->moveToThread(&thread);
    // Deleted on its own thread, with every device stream, when the thread ends.
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    thread.start();
}

AudioOutput::~AudioOutput()
{
    thread.quit();
    thread.wait();
}

void AudioOutput::start(const std::shared_ptr<AudioStream> &stream, quint64 generation)
{
    QMetaObject::invokeMethod(worker, [w = worker, stream, generation] { w->start(stream, generation); },
                              Qt::QueuedConnection);
}

void AudioOutput::suspend(const std::shared_ptr<AudioStream> &stream)
{
    QMetaObject::invokeMethod(worker, [w = worker, stream] { w->suspend(stream.get()); }, Qt::QueuedConnection);
}

void AudioOutput::resume(const std::shared_ptr<AudioStream> &stream)
{
    QMetaObject::invokeMethod(worker, [w = worker, stream] { w->resume(stream.get()); }, Qt::QueuedConnection);
}

void AudioOutput::drop(const std::shared_ptr<AudioStream> &stream)
{
    // The stream is kept alive until its device stream is gone.
    QMetaObject::invokeMethod(worker, [w = worker, stream] { w->drop(stream.get()); }, Qt::QueuedConnection);
}

void AudioOutput::setVolume(const std::shared_ptr<AudioStream> &stream, float volume)
{
    QMetaObject::invokeMethod(worker, [w = worker, stream, volume] { w->setVolume(stream.get(), volume); },
                              Qt::QueuedConnection);
}

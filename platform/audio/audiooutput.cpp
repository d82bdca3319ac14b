#include "platform/audio/audiooutput.h"

#include "platform/audio/audiooutputworker.h"
#include "platform/audio/audiostream.h"
#include "platform/audio/sounddevice.h"

AudioOutput::AudioOutput(std::unique_ptr<SoundDevice> device)
    : worker(std::make_unique<AudioOutputWorker>(std::move(device)))
{
    thread.setObjectName(QStringLiteral("audio output"));
    worker->moveToThread(&thread);
    thread.start();
}

AudioOutput::~AudioOutput()
{
    // After every call asked before, the device streams go on the thread
    // that made them; the worker, left with none, goes once that thread has
    // ended.
    QMetaObject::invokeMethod(
        worker.get(), [w = worker.get()] { w->shutdown(); }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

void AudioOutput::start(const std::shared_ptr<AudioStream> &stream, quint64 generation)
{
    QMetaObject::invokeMethod(
        worker.get(), [w = worker.get(), stream, generation] { w->start(stream, generation); }, Qt::QueuedConnection);
}

void AudioOutput::suspend(const std::shared_ptr<AudioStream> &stream)
{
    QMetaObject::invokeMethod(
        worker.get(), [w = worker.get(), stream] { w->suspend(stream.get()); }, Qt::QueuedConnection);
}

void AudioOutput::resume(const std::shared_ptr<AudioStream> &stream)
{
    QMetaObject::invokeMethod(
        worker.get(), [w = worker.get(), stream] { w->resume(stream.get()); }, Qt::QueuedConnection);
}

void AudioOutput::drop(const std::shared_ptr<AudioStream> &stream)
{
    // The stream is kept alive until its device stream is gone.
    QMetaObject::invokeMethod(
        worker.get(), [w = worker.get(), stream] { w->drop(stream.get()); }, Qt::QueuedConnection);
}

void AudioOutput::setVolume(const std::shared_ptr<AudioStream> &stream, float volume)
{
    QMetaObject::invokeMethod(
        worker.get(), [w = worker.get(), stream, volume] { w->setVolume(stream.get(), volume); }, Qt::QueuedConnection);
}

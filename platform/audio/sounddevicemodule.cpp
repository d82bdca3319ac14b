// Built as a module of its own, the one part of the program linked to the
// media stack: the program loads it when the audio library starts, so the
// media stack and the sound server's client libraries stay out of the
// program's start.
#include "platform/audio/bass.h"
#include "platform/audio/sounddevice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {

SoundSampleKind kindOf(QAudioFormat::SampleFormat f)
{
    switch (f) {
    case QAudioFormat::UInt8: return SoundSampleKind::UInt8;
    case QAudioFormat::Int32: return SoundSampleKind::Int32;
    case QAudioFormat::Float: return SoundSampleKind::Float;
    // Any other sample format, Unknown included, is reported as Int16, the same default
    // deviceFormat puts in.
    default: return SoundSampleKind::Int16;
    }
}

// Fills gaps in the preferred format with 2 channels and 16-bit samples. freq replaces the
// preferred rate only where the device accepts the changed format, so a request for 22050 on a
// device that refuses it keeps the preferred rate.
QAudioFormat deviceFormat(const QAudioDevice &device, unsigned freq)
{
    QAudioFormat format = device.preferredFormat();
    if (format.channelCount() <= 0)
        format.setChannelCount(2);
    if (format.sampleFormat() == QAudioFormat::Unknown)
        format.setSampleFormat(QAudioFormat::Int16);
    if (freq > 0) {
        QAudioFormat wanted = format;
        wanted.setSampleRate(int(freq));
        if (device.isFormatSupported(wanted))
            format = wanted;
    }
    // 44100 only when the preferred format gave no rate and freq was 0 or refused.
    if (format.sampleRate() <= 0)
        format.setSampleRate(44100);
    return format;
}

class MediaSink final : public SoundSink
{
public:
    MediaSink(const QAudioDevice &device, const QAudioFormat &format)
        : sink(device, format)
    {
    }

    QIODevice *start() override { return sink.start(); }
    void stop() override { sink.stop(); }
    void suspend() override { sink.suspend(); }
    void resume() override { sink.resume(); }
    void setVolume(float volume) override { sink.setVolume(volume); }
    qint64 bytesFree() const override { return sink.bytesFree(); }
    qint64 processedUSecs() const override { return sink.processedUSecs(); }
    State state() const override
    {
        switch (sink.state()) {
        case QAudio::ActiveState: return State::Active;
        case QAudio::SuspendedState: return State::Suspended;
        case QAudio::IdleState: return State::Idle;
        default: return State::Stopped;
        }
    }
    // A stop the program asked for leaves NoError, so only a stopped sink that also reports an
    // error counts as a device fault.
    bool failed() const override { return sink.state() == QAudio::StoppedState && sink.error() != QAudio::NoError; }

    QAudioSink sink;
};

class MediaDevice final : public SoundDevice
{
public:
    MediaDevice(const QAudioDevice &d, const QAudioFormat &f)
        : device(d),
          audioFormat(f)
    {
    }

    SoundFormat format() const override
    {
        return SoundFormat{audioFormat.sampleRate(), audioFormat.channelCount(), kindOf(audioFormat.sampleFormat())};
    }

    std::unique_ptr<SoundSink> makeSink(qint64 bufferUsecs) override
    {
        auto sink = std::make_unique<MediaSink>(device, audioFormat);
        // Microseconds become bytes in the device's format: 100000 at 48000 Hz, stereo, 16-bit, is
        // 48000 × 2 × 2 × 0.1 = 19200 bytes. A value of 0 or less leaves the sink's own size.
        if (bufferUsecs > 0)
            sink->sink.setBufferSize(int(audioFormat.bytesForDuration(bufferUsecs)));
        return sink;
    }

private:
    QAudioDevice device;
    QAudioFormat audioFormat;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundDevice *vidoria_open_default_sound_device(unsigned freq, int *error)
{
    const QAudioDevice out = QMediaDevices::defaultAudioOutput();
    if (out.isNull()) {
        *error = BASS_ERROR_DEVICE;
        return nullptr;
    }
    const QAudioFormat format = deviceFormat(out, freq);
    // Checked again because the filled-in defaults (2 channels, Int16, 44100) may not suit the
    // device.
    if (!out.isFormatSupported(format)) {
        *error = BASS_ERROR_FORMAT;
        return nullptr;
    }
    *error = BASS_OK;
    // The caller owns the device; the loader wraps it in a unique_ptr.
    return new MediaDevice(out, format);
}

#pragma once

#include <QtGlobal>

#include <memory>

class QIODevice;

// The sound output as the audio library sees it, without the media stack's
// own types: the media stack is loaded with the module that fills these in
// (sounddevicemodule.cpp), when the audio library starts, not with the
// program.

enum class SoundSampleKind { UInt8, Int16, Int32, Float };

struct SoundFormat
{
    int sampleRate = 0;
    int channels = 0;
    SoundSampleKind sample = SoundSampleKind::Int16;
};

// One device stream, fed by writing to the device start gives.
class SoundSink
{
public:
    enum class State { Active, Suspended, Stopped, Idle };

    virtual ~SoundSink() = default;
    // Null when the device stream could not open.
    virtual QIODevice *start() = 0;
    virtual void stop() = 0;
    virtual void suspend() = 0;
    virtual void resume() = 0;
    virtual void setVolume(float volume) = 0;
    virtual qint64 bytesFree() const = 0;
    virtual qint64 processedUSecs() const = 0;
    virtual State state() const = 0;
    // Stopped by a fault of the device, not by a call.
    virtual bool failed() const = 0;
};

// The default output device in the format the library plays in.
class SoundDevice
{
public:
    virtual ~SoundDevice() = default;
    virtual SoundFormat format() const = 0;
    // A device stream that buffers about bufferUsecs; 0 for the device's own buffer.
    virtual std::unique_ptr<SoundSink> makeSink(qint64 bufferUsecs) = 0;
};

// Starts loading the module on a thread of its own, so that the load runs
// beside the program's other start-up work; at most once.
void PreloadSoundDevice();

// Loads the module, or waits for the load PreloadSoundDevice started, and
// opens the default output device at freq (0: the device's own rate) where
// the device takes it. Null with *error set to the audio library's error
// code when the module, a device or a format it takes is missing.
std::unique_ptr<SoundDevice> OpenDefaultSoundDevice(unsigned freq, int *error);

// The one function the module exports, by this name.
#define VIDORIA_SOUND_DEVICE_ENTRY "vidoria_open_default_sound_device"
extern "C" {
typedef SoundDevice *(*OpenSoundDeviceFunction)(unsigned freq, int *error);
}

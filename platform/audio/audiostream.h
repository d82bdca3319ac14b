#pragma once

#include "platform/audio/audiodecoder.h"
#include "platform/audio/bass.h"

#include <QByteArray>

#include <atomic>
#include <mutex>

// One stream of the audio library: its decoder and its playing state, shared
// between the calling thread and the output thread under lock.
class AudioStream
{
public:
    enum class State { Stopped, Playing, Paused };

    std::mutex lock;
    AudioDecoder decoder;
    BASS_CHANNELINFO info{};
    QByteArray filename;
    qint64 lengthFrames = -1; // of the file's own rate; -1 unknown
    float volume = 1.0f;

    State state = State::Stopped;
    bool ended = false;            // played to its end
    bool hasSink = false;          // a device stream was asked for since the last stop
    qint64 position = 0;           // where a stopped stream stands, in frames
    quint64 generation = 0;        // bumped whenever the device stream must start afresh
    qint64 baseFrames = 0;         // where the current device stream began, in frames
    qint64 deliveredOutFrames = 0; // device frames handed to the current device stream
    qint64 playedUsecs = 0;        // played of the current device stream, as the device says
    bool sourceEnded = false;      // the decoder gave its last samples to the current device stream
    bool needSeek = false;
    qint64 seekTarget = 0;
    qint64 decoderAt = 0; // frame the decoder reads next; -1 once it has read on
    int outRate = 0;      // device rate, once playing

    std::atomic<qint64> firstSampleNs{0}; // steady clock, when the device got the first samples

    // Current position in frames of the file's own rate; lock held.
    qint64 currentFrames() const;
    int frameBytes() const { return int(info.chans) * 2; }
};

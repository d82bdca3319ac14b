#pragma once

#include <QByteArray>

#include <memory>

class AudioStream;
class QIODevice;

// Feeds one device stream from one stream: decoded samples in the device's
// format, decoded on the output thread as the device has room for them. It
// stops giving anything once the stream has moved on to a newer device stream.
class AudioSource
{
public:
    AudioSource(std::shared_ptr<AudioStream> stream, quint64 generation);

    // Writes as much as the device takes, up to room bytes.
    void feed(QIODevice *device, qint64 room);
    bool done() const { return finished && leftover.isEmpty(); }

private:
    std::shared_ptr<AudioStream> stream;
    quint64 generation;
    QByteArray leftover;
    QByteArray scratch;
    bool finished = false;
};

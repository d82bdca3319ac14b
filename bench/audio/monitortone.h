#pragma once

#include <QByteArray>
#include <QProcess>

#include <vector>

// Listens to the default sink's monitor through the sound server's own
// recorder and tells when a tone of one frequency is heard. The sink is
// shared, so other sound may play on it: only the tone's frequency counts.
class MonitorTone
{
public:
    explicit MonitorTone(double frequency);
    ~MonitorTone();
    MonitorTone(const MonitorTone &) = delete;
    MonitorTone &operator=(const MonitorTone &) = delete;

    // False when the recorder gave nothing.
    bool start();
    // Steady-clock time (ns) at which the tone was first heard at or after
    // fromNs; 0 when it was not heard within timeoutMs.
    qint64 heardAfter(qint64 fromNs, int timeoutMs);
    // Goes on recording for ms: the recorder must be read all the time, or
    // the times of what it hears later are lost.
    void listen(int ms);
    // Waits until the tone has not been heard for quietMs; false when it
    // went on for longer than timeoutMs.
    bool waitForQuiet(int quietMs, int timeoutMs);

private:
    struct Block
    {
        qint64 endNs; // when its last sample was heard
        bool tone;
    };

    // Reads what the recorder has, up to waitMs for the first of it.
    void readFor(int waitMs);
    bool toneIn(const qint16 *samples) const;

    double frequency;
    QProcess recorder;
    QByteArray pending;
    std::vector<Block> blocks;
};

#pragma once

#include <QByteArray>
#include <QList>

// What a run keeps of its tool's output, within a bound whatever the tool
// writes: all of it while it is short, as the output of every real run is;
// past that the opening, the lines that hold one of the words asked for, and
// the last stretch. Cut at line ends (CR or LF), so every line kept reads as
// the tool wrote it.
class KeptToolOutput
{
public:
    // Kept whole up to here; a real tool writes far less (a font list of
    // thousands of fonts is a few megabytes at most).
    static constexpr qsizetype kWholeBytes = 16 << 20;
    // The last stretch: the last lines, the last time and the final report.
    static constexpr qsizetype kTailBytes = 64 << 10;
    // Past the opening: at most this many lines holding a word, each looked
    // at up to kLineBytes.
    static constexpr qsizetype kMarkedLines = 64;
    static constexpr qsizetype kLineBytes = 4 << 10;

    explicit KeptToolOutput(QList<QByteArray> words = {});

    void Append(const char *bytes, qsizetype size);
    // The whole output while it is short; else the opening, the marked lines
    // and the last stretch, one after the other, each ending in a line end.
    QByteArray Text() const;

private:
    void Scan(const char *bytes, qsizetype size);

    QList<QByteArray> words;
    QByteArray whole;
    QByteArray tail;
    qint64 past = 0; // bytes written past the opening
    QByteArray line; // the line under way past the opening, up to kLineBytes
    QList<QByteArray> marked;
};

/*
 * Bounds what is kept of a tool's output however much it writes. It keeps the first kWholeBytes
 * whole, then only lines containing one of words (at most kMarkedLines, each cut to kLineBytes),
 * and a tail of the last kTailBytes. past counts the bytes beyond the opening. Text joins these
 * parts, trimming partial lines at each seam.
 */
#include "core/tooloutput.h"

#include <utility>

namespace {

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

qsizetype lastLineEnd(const QByteArray &text)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (isLineEnd(text[i]))
            return i;
    return -1;
}

qsizetype firstLineEnd(const QByteArray &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isLineEnd(text[i]))
            return i;
    return -1;
}

} // namespace

KeptToolOutput::KeptToolOutput(QList<QByteArray> w)
    : words(std::move(w))
{
}

void KeptToolOutput::Append(const char *bytes, qsizetype size)
{
    if (size <= 0)
        return;
    if (whole.size() < kWholeBytes) {
        const qsizetype taken = qMin(size, kWholeBytes - whole.size());
        whole.append(bytes, taken);
        bytes += taken;
        size -= taken;
        // The line the opening ends in goes on past it.
        if (whole.size() == kWholeBytes)
            line = whole.mid(lastLineEnd(whole) + 1).left(kLineBytes);
        if (size == 0)
            return;
    }
    Scan(bytes, size);
    past += size;
    tail.append(bytes, size);
    // Cut back now and then rather than at every piece.
    if (tail.size() > 2 * kTailBytes)
        tail.remove(0, tail.size() - kTailBytes);
}

void KeptToolOutput::Scan(const char *bytes, qsizetype size)
{
    if (words.isEmpty() || marked.size() >= kMarkedLines)
        return;
    for (qsizetype i = 0; i < size; ++i) {
        if (!isLineEnd(bytes[i])) {
            if (line.size() < kLineBytes)
                line.append(bytes[i]);
            continue;
        }
        for (const QByteArray &word : std::as_const(words)) {
            if (line.contains(word)) {
                marked.append(line);
                break;
            }
        }
        line.clear();
        if (marked.size() >= kMarkedLines)
            return;
    }
}

QByteArray KeptToolOutput::Text() const
{
    // Nothing was dropped: the tail, trimmed only once it passes twice kTailBytes, still holds
    // every byte after the opening.
    if (past <= kTailBytes)
        return whole + tail;
    QByteArray text = whole.left(lastLineEnd(whole) + 1);
    for (const QByteArray &kept : marked)
        text += kept + '\n';
    const QByteArray last = tail.right(kTailBytes);
    text += last.mid(firstLineEnd(last) + 1);
    return text;
}

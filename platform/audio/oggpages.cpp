/*
 * Tells whether an Ogg file ends in another logical stream than the one it begins with, by reading
 * only its first 27 bytes and its last 64 KiB. The first page's serial number is compared with
 * that of the last whole page in the tail. A file that cannot seek, is too short, does not start
 * with "OggS" or has no whole page in its tail counts as not ending in another stream.
 */
#include "platform/audio/oggpages.h"

#include <QByteArray>
#include <QIODevice>

#include <cstdint>
#include <cstring>

namespace {

constexpr qint64 PageHeaderBytes = 27;
// An Ogg page is at most 65307 bytes: the last one starts within this.
constexpr qint64 LastPageWindow = 65536;

quint32 serialAt(const uint8_t *page)
{
    return quint32(page[14]) | quint32(page[15]) << 8 | quint32(page[16]) << 16 | quint32(page[17]) << 24;
}

// A whole page starts at data + at: its capture pattern, version 0, and its
// segments within size.
bool pageAt(const uint8_t *data, qint64 size, qint64 at)
{
    // A stray "OggS" inside audio data is refused unless its segment table and body also fit
    // within the bytes read.
    if (at + PageHeaderBytes > size || std::memcmp(data + at, "OggS", 4) != 0 || data[at + 4] != 0)
        return false;
    const int segments = data[at + 26];
    if (at + PageHeaderBytes + segments > size)
        return false;
    qint64 body = 0;
    for (int i = 0; i < segments; ++i)
        body += data[at + PageHeaderBytes + i];
    return at + PageHeaderBytes + segments + body <= size;
}

} // namespace

bool OggEndsInAnotherStream(QIODevice &file)
{
    if (!file.seek(0))
        return false;
    const QByteArray first = file.read(PageHeaderBytes);
    const auto *head = reinterpret_cast<const uint8_t *>(first.constData());
    if (first.size() < PageHeaderBytes || std::memcmp(head, "OggS", 4) != 0)
        return false;
    const qint64 tailStart = qMax<qint64>(file.size() - LastPageWindow, 0);
    if (!file.seek(tailStart))
        return false;
    const QByteArray tail = file.read(LastPageWindow);
    const auto *data = reinterpret_cast<const uint8_t *>(tail.constData());
    // Scanning backwards from the last offset with room for a header finds the page nearest the
    // end first.
    for (qint64 at = tail.size() - PageHeaderBytes; at >= 0; --at)
        if (pageAt(data, tail.size(), at))
            return serialAt(data + at) != serialAt(head);
    return false;
}

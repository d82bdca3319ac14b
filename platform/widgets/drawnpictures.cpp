/*
 * Serves the build's drawn pictures straight from an embedded resource. drawnSet checks the
 * resource once and caches its base, size and entry count. findEntry scans the entry table in
 * order for a name, and for a pixel size when one is given. DrawnPicture checks the entry's format
 * and row bounds, then wraps the rows in a QImage in place, or copies them row by row when their
 * start is misaligned. DrawnPictureSize reads the drawing size of the first entry of that name.
 */
#include "platform/widgets/drawnpictures.h"

#include <QResource>

#include <cstring>

namespace {

using DrawnPictureSet::Entry;
using DrawnPictureSet::Header;

struct Set
{
    const uchar *base = nullptr;
    qint64 size = 0;
    quint32 count = 0;
};

// The set as the build embedded it; empty when it is missing or malformed.
const Set &drawnSet()
{
    static const Set set = [] {
        Set found;
        const QResource resource(QString::fromLatin1(DrawnPictureSet::kResource));
        // Only an uncompressed resource can be shown from where it lies.
        if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
            return found;
        const qint64 size = resource.size();
        Header header;
        // A resource shorter than the header is rejected before the memcpy could read past its
        // end.
        if (size < qint64(sizeof header))
            return found;
        std::memcpy(&header, resource.data(), sizeof header);
        // The whole entry table must fit behind the header: with a 16-byte header and 80-byte
        // entries, a count of 3 needs at least 16 + 240 = 256 bytes.
        if (std::memcmp(header.magic, DrawnPictureSet::kMagic, sizeof header.magic) != 0
            || qint64(sizeof header) + qint64(header.count) * qint64(sizeof(Entry)) > size)
            return found;
        found.base = resource.data();
        found.size = size;
        found.count = header.count;
        return found;
    }();
    return set;
}

// The entry of that name, at those pixels when they are valid; false when there is none.
bool findEntry(const QString &name, const QSize &pixels, Entry *entry)
{
    const Set &set = drawnSet();
    const QByteArray key = name.toUtf8();
    // Stored names are NUL-padded within kNameBytes, so a key of that many bytes or more cannot
    // match and is refused before the scan.
    if (key.size() >= DrawnPictureSet::kNameBytes)
        return false;
    for (quint32 i = 0; i < set.count; ++i) {
        // Each entry is copied out with memcpy rather than read through a cast pointer into the
        // resource.
        std::memcpy(entry, set.base + sizeof(Header) + i * sizeof(Entry), sizeof *entry);
        if (std::strncmp(entry->name, key.constData(), sizeof entry->name) != 0)
            continue;
        // Several entries may share a name at different pixel sizes; an invalid size takes the
        // first of that name.
        if (!pixels.isValid() || (qint64(entry->width) == pixels.width() && qint64(entry->height) == pixels.height()))
            return true;
    }
    return false;
}

} // namespace

QImage DrawnPicture(const QString &name, const QSize &pixels)
{
    Entry entry;
    // An empty size, where either side is zero or negative, never matches and gives a null image.
    if (pixels.isEmpty() || !findEntry(name, pixels, &entry))
        return QImage();
    const QImage::Format format = QImage::Format(entry.format);
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return QImage();
    const Set &set = drawnSet();
    const qsizetype bytesPerLine = qsizetype(entry.width) * 4;
    // The offset is checked first, so subtracting it from set.size cannot wrap, and the rows' byte
    // count is compared with what remains rather than adding it to the offset.
    if (entry.offset > quint64(set.size) || quint64(bytesPerLine) * entry.height > quint64(set.size) - entry.offset)
        return QImage();
    const uchar *bits = set.base + entry.offset;
    // The image's rows must start on a pixel's boundary.
    if (reinterpret_cast<quintptr>(bits) % alignof(quint32) != 0) {
        // A misaligned start is copied into an image that owns its pixels, one scanLine at a time,
        // since QImage places its own rows.
        QImage copy(pixels, format);
        for (int y = 0; y < pixels.height(); ++y)
            std::memcpy(copy.scanLine(y), bits + y * bytesPerLine, size_t(bytesPerLine));
        return copy;
    }
    // Aligned rows are wrapped where they lie: the image neither copies nor owns them.
    return QImage(bits, pixels.width(), pixels.height(), bytesPerLine, format);
}

QSize DrawnPictureSize(const QString &name)
{
    Entry entry;
    if (!findEntry(name, QSize(), &entry))
        return QSize();
    // The drawing's own size, not the entry's width and height, which are its pixels.
    return QSize(int(entry.drawingWidth), int(entry.drawingHeight));
}

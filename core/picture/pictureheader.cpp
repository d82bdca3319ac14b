/*
 * Proves from a picture file's structure alone, without decoding pixels, that its first picture is
 * whole. ParsePictureHeader picks a walker by the leading signature. Each walker follows its
 * format's segments, chunks, blocks or directory to check that the headers and picture data lie
 * within length. All reads go through Bytes, where a read past the end gives 0, so a walker that
 * reads too far sees zeros and fails its next check. made then turns the size and layout into a
 * PictureHeader, which is empty for a zero-sized picture.
 */
#include "core/picture/pictureheader.h"

#include <QFile>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Bounds-checked reads of a file held in memory.
class Bytes
{
public:
    Bytes(const uchar *data, qint64 length, bool bigEndian = false)
        : d(data),
          n(length),
          big(bigEndian)
    {
    }
    qint64 size() const { return n; }
    // Compares count with n - at so that at + count is never formed and cannot overflow; has(n, 0)
    // holds.
    bool has(qint64 at, qint64 count) const { return at >= 0 && count >= 0 && at <= n && count <= n - at; }
    bool startsWith(const char *magic, int count) const
    {
        return has(0, count) && std::memcmp(d, magic, size_t(count)) == 0;
    }
    uint u8(qint64 at) const { return has(at, 1) ? d[at] : 0; }
    uint u16(qint64 at) const { return big ? u8(at) << 8 | u8(at + 1) : u8(at) | u8(at + 1) << 8; }
    quint32 u32(qint64 at) const
    {
        return big ? quint32(u16(at)) << 16 | u16(at + 2) : u16(at) | quint32(u16(at + 2)) << 16;
    }
    // The first FF from at on that starts a marker (not a stuffed FF 00 nor a
    // restart marker); -1 when the data runs out first.
    qint64 nextJpegMarker(qint64 at) const
    {
        // Stops one byte short so d[at + 1] always lies in the data; in FF FF D9 the first FF is
        // passed over and the second is returned.
        while (at < n - 1) {
            const void *ff = std::memchr(d + at, 0xFF, size_t(n - 1 - at));
            if (!ff)
                return -1;
            at = static_cast<const uchar *>(ff) - d;
            const uint next = d[at + 1];
            if (next != 0x00 && next != 0xFF && (next < 0xD0 || next > 0xD7))
                return at;
            ++at;
        }
        return -1;
    }

private:
    const uchar *d;
    qint64 n;
    bool big;
};

PictureHeader made(const char *coder, QSize size, PixelLayout layout, QSize canvas = QSize())
{
    if (size.width() <= 0 || size.height() <= 0)
        return PictureHeader();
    return {QString::fromLatin1(coder), size, canvas.isValid() ? canvas : size, layout};
}

// Walks the markers to the end of image: every segment and the data of every
// scan must lie in the file.
PictureHeader jpeg(const Bytes &b)
{
    QSize size;
    uint components = 0;
    bool scanned = false;
    qint64 at = 2;
    for (;;) {
        if (b.u8(at) != 0xFF)
            return PictureHeader();
        while (b.u8(at) == 0xFF && at < b.size())
            ++at; // fill bytes
        if (!b.has(at, 1))
            return PictureHeader();
        const uint marker = b.u8(at++);
        // The end of image counts only after a scan; exactly 3 components give Colour, and any
        // other count gives Converted.
        if (marker == 0xD9)
            return scanned ? made("JPEG", size, components == 3 ? PixelLayout::Colour : PixelLayout::Converted)
                           : PictureHeader();
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        // The length includes its own two bytes, so a value under 2 is malformed, and the whole
        // segment must lie in the file.
        const qint64 length = b.u16(at);
        if (length < 2 || !b.has(at, length))
            return PictureHeader();
        // Baseline, extended and progressive Huffman frames: what the tool's
        // decoder reads. A height of 0 (given later in the scan) it refuses.
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            if (size.isValid() || length < 8)
                return PictureHeader();
            // at is the length field, so height is at +3, width at +5 and the component count at
            // +7: 00 11 08 01 E0 02 80 03 gives 640 by 480 with 3 components.
            size = QSize(int(b.u16(at + 5)), int(b.u16(at + 3)));
            components = b.u8(at + 7);
            if (size.isEmpty())
                return PictureHeader();
        } else if ((marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)) {
            return PictureHeader(); // lossless, hierarchical or arithmetic frames
        }
        at += length;
        // The scan's coded data has no length; nextJpegMarker skips to the next real marker, whose
        // FF the loop's first check then reads. A scan before any frame is refused.
        if (marker == 0xDA) {
            if (!size.isValid())
                return PictureHeader();
            at = b.nextJpegMarker(at);
            if (at < 0)
                return PictureHeader();
            scanned = true;
        }
    }
}

PixelLayout pngLayout(uint colourType)
{
    switch (colourType) {
    case 2:
    case 6: return PixelLayout::Colour; // RGB, RGB with alpha
    case 3: return PixelLayout::Indexed;
    default: return PixelLayout::Converted; // grey, grey with alpha
    }
}

// Walks the chunks to IEND; the first must be the header.
PictureHeader png(const Bytes &b)
{
    // The first chunk must be a 13-byte IHDR straight after the 8-byte signature.
    if (b.u32(8) != 13 || !b.startsWith("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16))
        return PictureHeader();
    const QSize size(int(b.u32(16)), int(b.u32(20)));
    if (b.u32(16) > 0x7FFFFFFF || b.u32(20) > 0x7FFFFFFF)
        return PictureHeader();
    bool data = false;
    // A chunk is length, type, data and CRC, so the next one starts 12 + length on; each step
    // moves at least 12, so the walk ends at IEND or at the end of the data.
    for (qint64 at = 8;;) {
        if (!b.has(at, 8))
            return PictureHeader();
        const qint64 length = b.u32(at);
        if (!b.has(at, 12 + length))
            return PictureHeader();
        const quint32 type = b.u32(at + 4);
        if (type == 0x49444154) // IDAT
            data = true;
        if (type == 0x49454E44) // IEND
            return data ? made("PNG", size, pngLayout(b.u8(25))) : PictureHeader();
        at += 12 + length;
    }
}

// Skips a run of GIF data sub-blocks; the offset after their terminator, or -1.
qint64 gifSubBlocks(const Bytes &b, qint64 at)
{
    while (b.has(at, 1)) {
        const uint length = b.u8(at);
        if (length == 0)
            return at + 1;
        // A length byte is followed by that many data bytes; running past the end fails the next
        // has check and gives -1.
        at += 1 + length;
    }
    return -1;
}

// Walks the blocks to the end of the first frame's data; only that frame is
// ever read.
PictureHeader gif(const Bytes &b)
{
    const QSize screen(int(b.u16(6)), int(b.u16(8)));
    const uint flags = b.u8(10);
    // The signature and screen descriptor take 13 bytes; a global table (flag 80) has 2 << N
    // entries of 3 bytes, so flags F7 puts the first block at 13 + 3 * 256 = 781.
    qint64 at = 13 + ((flags & 0x80) ? 3 * (2 << (flags & 7)) : 0);
    while (b.has(at, 1)) {
        const uint introducer = b.u8(at);
        if (introducer == 0x21) {
            at = gifSubBlocks(b, at + 2);
            if (at < 0)
                return PictureHeader();
        } else if (introducer == 0x2C) {
            if (!b.has(at, 10))
                return PictureHeader();
            // In the 10-byte descriptor, width is at +5, height at +7 and the flags at +9; the
            // left and top position go unused.
            const QSize frame(int(b.u16(at + 5)), int(b.u16(at + 7)));
            const uint local = b.u8(at + 9);
            at += 10 + ((local & 0x80) ? 3 * (2 << (local & 7)) : 0);
            // at is the LZW code size byte; the frame's data sub-blocks after it must end inside
            // the file.
            if (!b.has(at, 1) || gifSubBlocks(b, at + 1) < 0)
                return PictureHeader();
            return made("GIF", frame, PixelLayout::Indexed, screen.isEmpty() ? frame : screen);
        } else {
            return PictureHeader(); // the trailer before any frame, or junk
        }
    }
    return PictureHeader();
}

// The pixel rows (or, compressed, the data the header announces) must lie in
// the file.
PictureHeader bmp(const Bytes &b)
{
    const qint64 offset = b.u32(10);
    const quint32 info = b.u32(14);
    qint64 width;
    qint64 height;
    uint bits;
    quint32 compression = 0;
    quint32 dataSize = 0;
    // A 12-byte core header holds unsigned 16-bit sides; the 40 to 124 byte headers hold signed
    // 32-bit ones, where a negative height means rows stored top down.
    if (info == 12) {
        width = b.u16(18);
        height = b.u16(20);
        bits = b.u16(24);
    } else if (info >= 40 && info <= 124) {
        width = qint32(b.u32(18));
        height = qint32(b.u32(22));
        bits = b.u16(28);
        compression = b.u32(30);
        dataSize = b.u32(34);
    } else {
        return PictureHeader();
    }
    // INT_MIN is refused because its magnitude does not fit QSize's int.
    if (!b.has(0, 14 + qint64(info)) || width <= 0 || height == 0 || height == INT_MIN)
        return PictureHeader();
    height = std::abs(height);
    const bool rle = (compression == 1 && bits == 8) || (compression == 2 && bits == 4);
    const bool plain = compression == 0 || (compression == 3 && (bits == 16 || bits == 32));
    if (!rle && !plain)
        return PictureHeader(); // embedded JPEG or PNG, or a mismatched kind
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return PictureHeader();
    // Rows are padded to 4 bytes: 3 pixels at 24 bits take (72 + 31) / 32 * 4 = 12 bytes, so 2
    // rows need 24. Run-length data has no fixed size, so the size its header announces is checked
    // instead, and a zero there would check nothing.
    const qint64 rows = plain ? (width * bits + 31) / 32 * 4 * height : dataSize;
    if (offset < 14 + qint64(info) || !b.has(offset, rows) || (rle && rows == 0))
        return PictureHeader();
    return made("BMP", QSize(int(width), int(height)), bits <= 8 ? PixelLayout::Indexed : PixelLayout::Colour);
}

// Compressions the tool's TIFF library decodes.
bool knownTiffCompression(quint32 c)
{
    for (quint32 known : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 32773u, 32946u, 34925u, 50000u, 50001u})
        if (c == known)
            return true;
    return false;
}

// The first directory's size, and every strip or tile of it within the file.
PictureHeader tiff(const uchar *data, qint64 length)
{
    const Bytes b(data, length, data[0] == 'M');
    const qint64 ifd = b.u32(4);
    const uint entries = b.u16(ifd);
    if (ifd < 8 || !b.has(ifd, 2 + 12 * qint64(entries)))
        return PictureHeader();
    // Gives value i of an entry of type 3 (2 bytes each) or type 4 (4 bytes each), and -1
    // otherwise. Values that fit in 4 bytes sit in the entry at +8, and larger ones sit at the
    // offset stored there: 3 values of type 3 take 6 bytes, so they are read from that offset.
    auto value = [&](qint64 entry, quint32 i) -> qint64 {
        const uint type = b.u16(entry + 2);
        const quint32 count = b.u32(entry + 4);
        const int width = type == 3 ? 2 : type == 4 ? 4 : 0;
        if (width == 0 || i >= count)
            return -1;
        const qint64 at = qint64(count) * width <= 4 ? entry + 8 : b.u32(entry + 8);
        if (!b.has(at + qint64(i) * width, width))
            return -1;
        return width == 2 ? b.u16(at + qint64(i) * width) : b.u32(at + qint64(i) * width);
    };
    qint64 width = -1;
    qint64 height = -1;
    qint64 compression = 1;
    qint64 offsets = -1;
    qint64 counts = -1;
    qint64 photometric = -1;
    // Strip and tile tags alike set offsets and counts, which keep the entry's position for value
    // to read later; a repeated tag replaces the earlier one.
    for (uint i = 0; i < entries; ++i) {
        const qint64 entry = ifd + 2 + 12 * qint64(i);
        switch (b.u16(entry)) {
        case 256: width = value(entry, 0); break;
        case 257: height = value(entry, 0); break;
        case 259: compression = value(entry, 0); break;
        case 262: photometric = value(entry, 0); break;
        case 273:
        case 324: offsets = entry; break;
        case 279:
        case 325: counts = entry; break;
        default: break;
        }
    }
    if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF || offsets < 0 || counts < 0
        || !knownTiffCompression(quint32(compression)))
        return PictureHeader();
    const quint32 pieces = b.u32(offsets + 4);
    if (pieces == 0 || pieces != b.u32(counts + 4))
        return PictureHeader();
    // A value of an unsupported type gives -1 here and refuses the file.
    for (quint32 i = 0; i < pieces; ++i) {
        const qint64 at = value(offsets, i);
        const qint64 count = value(counts, i);
        if (at < 0 || count < 0 || !b.has(at, count))
            return PictureHeader();
    }
    const PixelLayout layout = photometric == 2 ? PixelLayout::Colour
        : photometric == 3                      ? PixelLayout::Indexed
                                                : PixelLayout::Converted; // grey, CMYK and the rest
    return made("TIFF", QSize(int(width), int(height)), layout);
}

} // namespace

PictureHeader ParsePictureHeader(const uchar *data, qint64 length)
{
    // JPEG and PNG are big-endian, GIF and BMP little-endian, and TIFF names its own order; the
    // first matching signature decides, and no other format is tried.
    const Bytes b(data, length);
    const Bytes bigEndian(data, length, true);
    if (b.startsWith("\xFF\xD8\xFF", 3))
        return jpeg(bigEndian);
    if (b.startsWith("\x89PNG\r\n\x1a\n", 8))
        return png(bigEndian);
    if (b.startsWith("GIF87a", 6) || b.startsWith("GIF89a", 6))
        return gif(b);
    if (b.startsWith("BM", 2))
        return bmp(b);
    if (b.startsWith("II*\0", 4) || b.startsWith("MM\0*", 4))
        return tiff(data, length);
    return PictureHeader();
}

PictureHeader ReadPictureHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return PictureHeader();
    // Mapped, so a JPEG's scans are looked through without copying them.
    const qint64 length = file.size();
    const uchar *data = file.map(0, length);
    // The mapping lasts only while file is open, so parsing ends before file leaves scope; when
    // mapping fails, the whole file is read instead.
    if (data)
        return ParsePictureHeader(data, length);
    const QByteArray all = file.readAll();
    return ParsePictureHeader(reinterpret_cast<const uchar *>(all.constData()), all.size());
}

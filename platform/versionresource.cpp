/*
 * Writes and reads the program's version block. MakeVersionBlock lays entries out as the header
 * describes. findBlock finds the first copy of the mark in a file and cuts out the mark, the
 * length and the body. The three Windows-named calls hand that block out and search it.
 * GetFileVersionInfoSizeA and GetFileVersionInfoA each read the whole file again, so a caller
 * sizes its buffer with the first and fills it with the second. VerQueryValueA works only on the
 * bytes it is given.
 */
#include "platform/versionresource.h"

#include <QFile>
#include <QList>
#include <QPair>

#include <algorithm>
#include <cstring>

namespace {

// Writes n as four bytes, lowest first: 0x00000102 becomes 02 01 00 00.
void appendLength(QByteArray *out, quint32 n)
{
    for (int i = 0; i < 4; ++i)
        out->append(char((n >> (8 * i)) & 0xFF));
}

// Reads four little-endian bytes back, so 02 01 00 00 gives 0x102; p must have four readable
// bytes.
quint32 readLength(const char *p)
{
    quint32 n = 0;
    for (int i = 3; i >= 0; --i)
        n = (n << 8) | quint8(p[i]);
    return n;
}

// The whole block (mark, length and entries) as the file holds it; empty when none.
QByteArray findBlock(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = file.readAll();
    const QByteArray mark = VersionBlockMark();
    const qsizetype at = bytes.indexOf(mark);
    // Only the first copy of the mark counts, and a file too short to hold the length after it has
    // no block.
    if (at < 0 || at + mark.size() + 4 > bytes.size())
        return QByteArray();
    const quint32 length = readLength(bytes.constData() + at + mark.size());
    // A length running past the end of the file means no block, not a cut-off one.
    if (length > quint32(bytes.size() - at - mark.size() - 4))
        return QByteArray();
    return bytes.mid(at, mark.size() + 4 + qsizetype(length));
}

} // namespace

QByteArray VersionBlockMark()
{
    QByteArray mark("OFNI_NOISREV_SV");
    std::reverse(mark.begin(), mark.end());
    // The closing NUL is part of the mark, so the mark's size counts it and every offset taken
    // after the mark starts past it.
    return mark.append('\0');
}

QByteArray MakeVersionBlock(const QList<QPair<QByteArray, QByteArray>> &entries)
{
    QByteArray body;
    for (const auto &[name, value] : entries) {
        body.append(name).append('\0');
        appendLength(&body, quint32(value.size()));
        body.append(value);
    }
    QByteArray block = VersionBlockMark();
    appendLength(&block, quint32(body.size()));
    return block.append(body);
}

DWORD GetFileVersionInfoSizeA(const QString &path, DWORD *handle)
{
    // The handle is always 0, and GetFileVersionInfoA does not read it.
    if (handle)
        *handle = 0;
    return DWORD(findBlock(path).size());
}

BOOL GetFileVersionInfoA(const QString &path, DWORD, DWORD length, void *data)
{
    const QByteArray block = findBlock(path);
    // A buffer smaller than the block fails the whole copy, and nothing is written.
    if (block.isEmpty() || DWORD(block.size()) > length || !data)
        return FALSE;
    std::memcpy(data, block.constData(), size_t(block.size()));
    return TRUE;
}

BOOL VerQueryValueA(const void *block, const QString &subBlock, const void **value, UINT *length)
{
    if (!block || !value || !length)
        return FALSE;
    const char *p = static_cast<const char *>(block);
    const QByteArray mark = VersionBlockMark();
    // The block must open with the mark; the length stored after it then sets where the walk ends.
    if (std::memcmp(p, mark.constData(), size_t(mark.size())) != 0)
        return FALSE;
    const char *entries = p + mark.size() + 4;
    const char *end = entries + readLength(p + mark.size());
    const QByteArray wanted = subBlock.toLatin1();
    while (entries < end) {
        // strnlen stops at end, so a name without its NUL runs to the block's end and fails the
        // check below.
        const size_t nameLength = strnlen(entries, size_t(end - entries));
        if (entries + nameLength + 1 + 4 > end)
            return FALSE;
        const char *sizeAt = entries + nameLength + 1;
        const quint32 size = readLength(sizeAt);
        const char *data = sizeAt + 4;
        if (data + size > end)
            return FALSE;
        // Names compare as Latin-1 bytes, case included, and the first exact match answers.
        if (QByteArray::fromRawData(entries, qsizetype(nameLength)) == wanted) {
            *value = data;
            *length = UINT(size);
            return TRUE;
        }
        // Each entry is skipped whole: a 5-byte name, its NUL, 4 length bytes and a 6-byte value
        // put the next entry 16 bytes on.
        entries = data + size;
    }
    return FALSE;
}

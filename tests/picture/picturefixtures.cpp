/*
 * Builds picture-test inputs by running the image tool through QProcess and then patching the
 * bytes it writes. It can add an EXIF orientation tag to a JPEG, stretch one encoded 16-row band
 * into a tall JPEG, and repeat one GIF frame to make a long animation. PictureTestBed points
 * TMPDIR at its own temporary folder, sets the tool path, fonts and video-size globals, and undoes
 * those changes when it is destroyed.
 */
#include "tests/picture/picturefixtures.h"

#include "core/appsettings.h"
#include "core/fontlist.h"
#include "core/mediatables.h"
#include "core/picture/blankcanvases.h"
#include "core/picture/picturefile.h"
#include "core/toolsizes.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QtEndian>

QString ConvertPath()
{
    return QStringLiteral(VIDORIA_IMAGE_TOOL_PATH);
}

bool RunConvert(const QStringList &arguments, QString *messages)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(ConvertPath(), arguments);
    // On a two-minute timeout it returns false and leaves messages untouched.
    if (!p.waitForFinished(120000))
        return false;
    if (messages)
        *messages = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool WriteJpegWithOrientation(const QString &path, int width, int height, int orientation)
{
    const QString plain = path + QStringLiteral(".plain.jpg");
    // Each half is width / 2 pixels wide, so an odd width loses a column: width 101 gives an image
    // 100 pixels wide.
    const QString half = QStringLiteral("%1x%2").arg(width / 2).arg(height);
    if (!RunConvert({QStringLiteral("-size"), half, QStringLiteral("xc:red"), QStringLiteral("-size"), half,
                     QStringLiteral("xc:blue"), QStringLiteral("+append"), plain}))
        return false;
    QFile in(plain);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray jpeg = in.readAll();
    in.close();
    QFile::remove(plain);

    // A little-endian TIFF block with one entry: Orientation (0x0112), SHORT.
    QByteArray tiff("II*\0", 4);
    // Appends v in little-endian order, to match the "II" byte order in the header.
    auto u16 = [&tiff](quint16 v) { tiff.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) {
        u16(quint16(v & 0xffff));
        u16(quint16(v >> 16));
    };
    // Writes the IFD offset (8, just after the header), an entry count of 1, the tag, type 3
    // (SHORT) and count 1. The value fills the first two bytes of its four-byte field,
    // zero-padded, and a next-IFD offset of 0 ends the chain.
    u32(8);
    u16(1);
    u16(0x0112);
    u16(3);
    u32(1);
    u16(quint16(orientation));
    u16(0);
    u32(0);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xff\xe1", 2);
    // The segment length counts its own two bytes plus the payload, big-endian, but not the FF E1
    // marker.
    const quint16 length = quint16(payload.size() + 2);
    app1.append(char(length >> 8)).append(char(length & 0xff)).append(payload);

    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // Places APP1 directly after the two-byte SOI marker, ahead of the tool's own segments.
    out.write(jpeg.left(2) + app1 + jpeg.mid(2));
    return true;
}

namespace {

QByteArray readAll(const QString &path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

quint16 be16(const QByteArray &b, qsizetype at)
{
    return quint16(uchar(b[at]) << 8 | uchar(b[at + 1]));
}

QByteArray be16Bytes(int v)
{
    return QByteArray(1, char(v >> 8)).append(char(v & 0xff));
}

// Offset after a GIF's run of sub-blocks starting at at.
qsizetype gifBlocksEnd(const QByteArray &b, qsizetype at)
{
    // Each sub-block is a length byte followed by that many bytes, and a zero byte ends the run.
    // For example, 3,a,b,c,0 starting at 0 reaches the zero at 4 and returns 5.
    while (at < b.size() && b[at] != 0)
        at += 1 + uchar(b[at]);
    return at + 1;
}

} // namespace

bool WriteLargeJpeg(const QString &path, int width, int height)
{
    const QString bandPath = path + QStringLiteral(".band.jpg");
    const int half = width / 2;
    if (!RunConvert({QStringLiteral("-size"), QStringLiteral("%1x16").arg(half), QStringLiteral("xc:red"),
                     QStringLiteral("-size"), QStringLiteral("%1x16").arg(width - half), QStringLiteral("xc:blue"),
                     QStringLiteral("+append"), QStringLiteral("-sampling-factor"), QStringLiteral("2x2"),
                     QStringLiteral("-quality"), QStringLiteral("90"), bandPath}))
        return false;
    QByteArray band = readAll(bandPath);
    QFile::remove(bandPath);
    // The trailing EOI is stripped below, so the band must end with one.
    if (!band.endsWith("\xff\xd9"))
        return false;
    qsizetype at = 2;
    qsizetype frame = -1;
    // Walks the header segments (marker, then a length that includes itself) until SOS,
    // remembering where SOF0 starts.
    while (at + 4 <= band.size() && uchar(band[at + 1]) != 0xDA) {
        if (uchar(band[at + 1]) == 0xC0)
            frame = at;
        at += 2 + be16(band, at + 2);
    }
    if (frame < 0 || at + 4 > band.size())
        return false;
    // The scan runs from the end of the SOS header up to, but not including, EOI.
    const qsizetype scanStart = at + 2 + be16(band, at + 2);
    const QByteArray scan = band.mid(scanStart, band.size() - 2 - scanStart);
    // SOF0 is marker(2), length(2), precision(1), height(2), so the height sits at frame+5.
    band.replace(frame + 5, 2, be16Bytes(height));
    // Each band is one restart interval: the decoder starts it afresh.
    QByteArray out =
        band.left(at) + QByteArray("\xff\xdd\x00\x04", 4) + be16Bytes((width + 15) / 16) + band.mid(at, scanStart - at);
    // For example, height 1080 needs 68 bands, which encode 1088 rows; the header height limits
    // the picture to 1080.
    const int bands = (height + 15) / 16;
    out.reserve(out.size() + bands * (scan.size() + 2));
    for (int i = 0; i < bands; ++i) {
        out += scan;
        if (i + 1 < bands)
            out += QByteArray(1, '\xff').append(char(0xD0 + i % 8));
    }
    return writeAll(path, out + "\xff\xd9");
}

bool WriteLongGif(const QString &path, int frames, const QSize &size)
{
    const QString twoPath = path + QStringLiteral(".two.gif");
    const QString dims = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    if (frames < 2
        || !RunConvert({QStringLiteral("-delay"), QStringLiteral("4"), QStringLiteral("-size"), dims,
                        QStringLiteral("xc:red"), QStringLiteral("xc:blue"), twoPath}))
        return false;
    const QByteArray two = readAll(twoPath);
    QFile::remove(twoPath);
    // Find where the second frame's blocks (its extensions, then the image) begin and end.
    const uint flags = uchar(two[10]);
    // The header ends at byte 13. If the flag's top bit is set, a global colour table of 3*(2<<N)
    // bytes follows.
    qsizetype at = 13 + ((flags & 0x80) ? 3 * (2 << (flags & 7)) : 0);
    qsizetype unitStart = at;
    QList<QPair<qsizetype, qsizetype>> units;
    while (at < two.size() && uchar(two[at]) != 0x3B) {
        if (uchar(two[at]) == 0x21) {
            at = gifBlocksEnd(two, at + 2);
        } else if (uchar(two[at]) == 0x2C) {
            const uint local = uchar(two[at + 9]);
            // The image descriptor is 10 bytes, then an optional local table, then the LZW
            // code-size byte, then the data sub-blocks.
            at = gifBlocksEnd(two, at + 10 + ((local & 0x80) ? 3 * (2 << (local & 7)) : 0) + 1);
            // Each unit runs from the end of the previous image, so it includes this frame's
            // extensions, such as its delay.
            units.append({unitStart, at});
            unitStart = at;
        } else {
            return false;
        }
    }
    if (units.size() != 2)
        return false;
    const QByteArray second = two.mid(units[1].first, units[1].second - units[1].first);
    // Keeps everything through the second frame, adds frames-2 further copies of it, then the rest
    // of the file (the trailer).
    QByteArray out = two.left(units[1].second);
    for (int i = 2; i < frames; ++i)
        out += second;
    return writeAll(path, out + two.mid(units[1].second));
}

QImage ReadRgb(const QString &path)
{
    QImage img(path);
    // A file that fails to load comes back as a null image, not converted.
    return img.isNull() ? img : img.convertToFormat(QImage::Format_RGB32);
}

bool Near(const QColor &actual, const QColor &expected, int tolerance)
{
    // Each of red, green and blue must be within tolerance; alpha is not compared.
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

PictureTestBed::PictureTestBed()
    : oldTmpDir(qgetenv("TMPDIR")),
      hadTmpDir(qEnvironmentVariableIsSet("TMPDIR"))
{
    // TMPDIR is switched first, so every step after it runs with the bed's own temp folder.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    StartPictureReading();
    g_strImageToolPath = ConvertPath();
    // The program loads the tool's fonts at start-up, so captions ask no more of it.
    if (g_FontNames.isEmpty())
        LoadFontList();
    // Preset 2 is used as the default video size, and its canvas is what the caption tests read.
    g_nTargetVideoSize = 2;
    g_nDefaultBackgroundColor = kBackground;
    // No preset keeps a canvas path from before, so CreateBlankCanvases must be called to make new
    // ones.
    for (VideoSizePreset &preset : g_VideoSizePresets)
        preset.canvasPath.clear();
}

PictureTestBed::~PictureTestBed()
{
    DeleteBlankCanvases();
    for (VideoSizePreset &preset : g_VideoSizePresets)
        preset.canvasPath.clear();
    // Puts back the earlier TMPDIR, or removes it if it was not set.
    if (hadTmpDir)
        qputenv("TMPDIR", oldTmpDir);
    else
        qunsetenv("TMPDIR");
}

QString PictureTestBed::path(const QString &name) const
{
    return files.filePath(name);
}

QStringList PictureTestBed::tempFiles(const QString &prefix) const
{
    // Returns bare file names, not paths, of the files in the temp folder whose names start with
    // prefix.
    return QDir(temp.path()).entryList({prefix + QLatin1Char('*')}, QDir::Files);
}

#include "tests/picture/picturefixtures.h"

#include "core/appsettings.h"
#include "core/picture/blankcanvases.h"
#include "core/mediatables.h"
#include "core/toolsizes.h"

#include <QDir>
#include <QFile>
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
    if (!p.waitForFinished(120000))
        return false;
    if (messages)
        *messages = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool WriteJpegWithOrientation(const QString &path, int width, int height, int orientation)
{
    const QString plain = path + QStringLiteral(".plain.jpg");
    const QString half = QStringLiteral("%1x%2").arg(width / 2).arg(height);
    if (!RunConvert({QStringLiteral("-size"), half, QStringLiteral("xc:red"), QStringLiteral("-size"),
                     half, QStringLiteral("xc:blue"), QStringLiteral("+append"), plain}))
        return false;
    QFile in(plain);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray jpeg = in.readAll();
    in.close();
    QFile::remove(plain);

    // A little-endian TIFF block with one entry: Orientation (0x0112), SHORT.
    QByteArray tiff("II*\0", 4);
    auto u16 = [&tiff](quint16 v) { tiff.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) { u16(quint16(v & 0xffff)); u16(quint16(v >> 16)); };
    u32(8);
    u16(1);
    u16(0x0112); u16(3); u32(1); u16(quint16(orientation)); u16(0);
    u32(0);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xff\xe1", 2);
    const quint16 length = quint16(payload.size() + 2);
    app1.append(char(length >> 8)).append(char(length & 0xff)).append(payload);

    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(jpeg.left(2) + app1 + jpeg.mid(2));
    return true;
}

QImage ReadRgb(const QString &path)
{
    QImage img(path);
    return img.isNull() ? img : img.convertToFormat(QImage::Format_RGB32);
}

bool Near(const QColor &actual, const QColor &expected, int tolerance)
{
    return qAbs(actual.red() - expected.red()) <= tolerance
        && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

PictureTestBed::PictureTestBed()
    : oldTmpDir(qgetenv("TMPDIR")), hadTmpDir(qEnvironmentVariableIsSet("TMPDIR"))
{
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    g_strImageToolPath = ConvertPath();
    g_nTargetVideoSize = 2;
    g_nDefaultBackgroundColor = kBackground;
    for (VideoSizePreset &preset : g_VideoSizePresets)
        preset.canvasPath.clear();
}

PictureTestBed::~PictureTestBed()
{
    DeleteBlankCanvases();
    for (VideoSizePreset &preset : g_VideoSizePresets)
        preset.canvasPath.clear();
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
    return QDir(temp.path()).entryList({prefix + QLatin1Char('*')}, QDir::Files);
}

#include "core/picture/picturekind.h"

#include "core/filefunctions.h"
#include "core/picture/pictureconfig.h"

#include <QByteArray>
#include <QImageReader>

QString PictureCoderOf(const QString &path)
{
    if (!FileExists(path))
        return QString();
    const QByteArray format = QImageReader::imageFormat(path).toLower();
    if (format == "jpeg" || format == "jpg")
        return QStringLiteral("JPEG");
    if (format == "png")
        return QStringLiteral("PNG");
    if (format == "bmp")
        return QStringLiteral("BMP");
    if (format == "gif")
        return QStringLiteral("GIF");
    if (format == "tiff" || format == "tif")
        return QStringLiteral("TIFF");
    return QString();
}

QString StandardColourProfile()
{
    static const QString path = [] {
        const QString found = QString::fromUtf8(VIDORIA_SRGB_PROFILE_PATH);
        return FileExists(found) ? found : QString();
    }();
    return path;
}

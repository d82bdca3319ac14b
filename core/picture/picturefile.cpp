#include "core/picture/picturefile.h"

#include <QColorSpace>
#include <QImageReader>
#include <QThreadPool>

namespace {

// Qt's default (128 MB) refuses today's 48-megapixel photographs; a limit all
// the same, so a forged header cannot claim gigabytes.
const int kAllocationLimitMB = 1024;

bool turnsSideways(const QImageReader &reader)
{
    return reader.transformation() & QImageIOHandler::TransformationRotate90;
}

QImage readPicture(const QString &path, const QSize &size)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The reader scales the picture as stored, before it turns it upright.
    if (size.isValid())
        reader.setScaledSize(turnsSideways(reader) ? size.transposed() : size);
    QImage img = reader.read();
    if (img.isNull())
        return img;
    const QImage::Format target = img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    // Deep pictures keep their precision through the colour conversion.
    if (img.depth() <= 32)
        img.convertTo(target);
    const QColorSpace cs = img.colorSpace();
    if (cs.isValid() && cs != QColorSpace(QColorSpace::SRgb))
        img.convertToColorSpace(QColorSpace::SRgb);
    img.convertTo(target);
    return img;
}

} // namespace

void StartPictureReading()
{
    QImageReader::setAllocationLimit(kAllocationLimitMB);
    // The first picture read waits for the toolkit to gather its picture
    // format plugins; gathered now on a worker, while the start goes on.
    QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
}

QImage ReadPictureFile(const QString &path)
{
    return readPicture(path, QSize());
}

QImage ReadPictureFileAt(const QString &path, const QSize &size)
{
    return readPicture(path, size);
}

QSize PictureFileSize(const QString &path)
{
    QImageReader reader(path);
    const QSize stored = reader.size();
    return turnsSideways(reader) ? stored.transposed() : stored;
}

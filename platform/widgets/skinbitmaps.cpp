#include "platform/widgets/skinbitmaps.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <utility>

namespace {

// Loads the named drawing (embedded by resources/artwork/artwork.qrc);
// false when there is none, without the renderer's warning about it.
bool LoadDrawing(const QString &name, QSvgRenderer *renderer)
{
    const QString path = QStringLiteral(":/artwork/%1.svg").arg(name);
    return QFile::exists(path) && renderer->load(path);
}

// The drawing scaled to fill an image of that many pixels, on transparency.
QImage Draw(QSvgRenderer &renderer, const QSize &pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    return image;
}

} // namespace

QSize SkinBitmapSize(const QString &name)
{
    QSvgRenderer renderer;
    return LoadDrawing(name, &renderer) ? renderer.defaultSize() : QSize(0, 0);
}

QPixmap LoadSkinBitmap(const QString &name, qreal devicePixelRatio)
{
    QSvgRenderer renderer;
    if (devicePixelRatio <= 0 || !LoadDrawing(name, &renderer))
        return QPixmap();
    const QSize size = renderer.defaultSize();
    // Whole device pixels: at a fractional ratio the drawing is stretched by
    // under a pixel rather than leave a see-through edge.
    QImage image =
        Draw(renderer,
             QSize(int(std::ceil(size.width() * devicePixelRatio)), int(std::ceil(size.height() * devicePixelRatio))));
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(std::move(image));
}

QIcon LoadSkinIcon(const QString &name)
{
    QSvgRenderer renderer;
    if (!LoadDrawing(name, &renderer))
        return QIcon();
    QIcon icon;
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(Draw(renderer, QSize(side, side))));
    return icon;
}

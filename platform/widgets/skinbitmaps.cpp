#include "platform/widgets/skinbitmaps.h"

#include "platform/widgets/drawnpictures.h"
#include "platform/widgets/skindrawing.h"

#include <cmath>
#include <utility>

namespace {

// Opaque pictures come drawn as RGB32 and the rest as premultiplied ARGB32,
// the formats the toolkit would choose: taken as they are, without a scan
// for see-through pixels or a copy.
QPixmap drawnPixmap(const QString &name, const QSize &pixels)
{
    const QImage drawn = DrawnPicture(name, pixels);
    return drawn.isNull() ? QPixmap() : QPixmap::fromImage(drawn, Qt::NoOpaqueDetection);
}

} // namespace

QSize SkinBitmapSize(const QString &name)
{
    const QSize drawn = DrawnPictureSize(name);
    return drawn.isValid() ? drawn : SkinDrawing(name).Size();
}

QPixmap LoadSkinBitmap(const QString &name, qreal devicePixelRatio)
{
    if (devicePixelRatio <= 0)
        return QPixmap();
    if (devicePixelRatio == 1.0) {
        const QPixmap drawn = drawnPixmap(name, DrawnPictureSize(name));
        if (!drawn.isNull())
            return drawn;
    }
    const SkinDrawing drawing(name);
    if (!drawing.IsValid())
        return QPixmap();
    const QSize size = drawing.Size();
    // Whole device pixels: at a fractional ratio the drawing is stretched by
    // under a pixel rather than leave a see-through edge.
    QImage image = drawing.Draw(
        QSize(int(std::ceil(size.width() * devicePixelRatio)), int(std::ceil(size.height() * devicePixelRatio))));
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(std::move(image));
}

QIcon LoadSkinIcon(const QString &name)
{
    QIcon icon;
    std::unique_ptr<SkinDrawing> drawing;
    for (const int side : kSkinIconSides) {
        const QSize pixels(side, side);
        QPixmap pixmap = drawnPixmap(name, pixels);
        if (pixmap.isNull()) {
            if (!drawing)
                drawing = std::make_unique<SkinDrawing>(name);
            if (!drawing->IsValid())
                return QIcon();
            pixmap = QPixmap::fromImage(drawing->Draw(pixels));
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}

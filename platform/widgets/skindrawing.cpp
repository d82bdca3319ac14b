/*
 * Loads a named drawing from the embedded SVG resources, keeping the renderer only when the file
 * exists and loads, and paints it scaled into a transparent image of any size.
 */
#include "platform/widgets/skindrawing.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

SkinDrawing::SkinDrawing(const QString &name)
{
    // Embedded by resources/artwork/artwork.qrc.
    const QString path = QStringLiteral(":/artwork/%1.svg").arg(name);
    if (!QFile::exists(path))
        return;
    auto loaded = std::make_unique<QSvgRenderer>();
    if (loaded->load(path))
        renderer = std::move(loaded);
}

SkinDrawing::~SkinDrawing() = default;

QSize SkinDrawing::Size() const
{
    return renderer ? renderer->defaultSize() : QSize(0, 0);
}

QImage SkinDrawing::Draw(const QSize &pixels) const
{
    if (!renderer || pixels.isEmpty())
        return QImage();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels start uninitialised, so this fill is what gives the see-through
    // background.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    return image;
}

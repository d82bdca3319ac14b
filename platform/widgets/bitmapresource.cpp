/*
 * Loads the picture at the resource path :/bitmaps/<name>.png, answering a null pixmap when that
 * resource does not exist.
 */
#include "platform/widgets/bitmapresource.h"

#include <QFile>

QPixmap LoadBitmapResource(const QString &name, qreal devicePixelRatio)
{
    const QString path = QStringLiteral(":/bitmaps/%1.png").arg(name);
    if (!QFile::exists(path))
        return QPixmap();
    QPixmap pixmap(path);
    Q_UNUSED(devicePixelRatio);
    return pixmap;
}

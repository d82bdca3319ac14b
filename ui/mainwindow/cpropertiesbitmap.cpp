/*
 * Loads the skin picture named by the number id, scaled for the ratio, and takes its width and
 * height from the skin's size for that name.
 */
#include "ui/mainwindow/cpropertiesbitmap.h"

#include "platform/widgets/skinbitmaps.h"

void CPropertiesBitmap::Load(int id, qreal devicePixelRatio)
{
    bitmap = LoadSkinBitmap(QString::number(id), devicePixelRatio);
    const QSize size = SkinBitmapSize(QString::number(id));
    width = size.width();
    height = size.height();
}

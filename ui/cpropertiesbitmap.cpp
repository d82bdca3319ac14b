/*
 * Loads a numbered bitmap resource for a pixel ratio and keeps its logical size, which is 0 by 0
 * when nothing loads.
 */
#include "ui/cpropertiesbitmap.h"

#include "platform/widgets/bitmapresource.h"

void CPropertiesBitmap::Load(int id, qreal devicePixelRatio)
{
    bitmap = LoadBitmapResource(QString::number(id), devicePixelRatio);
    const QSize size = bitmap.isNull() ? QSize(0, 0) : (QSizeF(bitmap.size()) / bitmap.devicePixelRatio()).toSize();
    width = size.width();
    height = size.height();
}

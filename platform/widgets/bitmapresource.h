#pragma once

#include <QPixmap>
#include <QString>

// The program's picture resource of that name ("1500", "BITMAP_PLAYU"),
// drawn for devicePixelRatio; null when there is none.
QPixmap LoadBitmapResource(const QString &name, qreal devicePixelRatio);

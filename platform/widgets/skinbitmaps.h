#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The program's pictures by resource name: the skin ("1500" to "1509"), the
// bitmap buttons' states ("BITMAP_PLAYU") and the icon ("102"). They are
// vector drawings: at a pixel ratio of 1 shown as the build drew them
// (drawnpictures.h), at any other drawn afresh, so a scaled window shows them
// as sharp as an unscaled one.

// Size in pixels at a device pixel ratio of 1; 0 x 0 when there is no such picture.
QSize SkinBitmapSize(const QString &name);

// The picture drawn at devicePixelRatio, the pixmap carrying that ratio (its
// logical size is SkinBitmapSize); a null pixmap when there is no such picture.
QPixmap LoadSkinBitmap(const QString &name, qreal devicePixelRatio);

// The icon at the sizes desktops ask for; null when there is no such picture.
QIcon LoadSkinIcon(const QString &name);

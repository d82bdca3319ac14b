#pragma once

#include <QPixmap>

// One skin bitmap of the main window and its size in pixels (0 x 0 when it
// could not be loaded).
struct CPropertiesBitmap
{
    // The picture named id ("1500"), drawn for devicePixelRatio.
    void Load(int id, qreal devicePixelRatio);

    QPixmap bitmap;
    int width = 0;
    int height = 0;
};

#pragma once

#include <QRect>

// The arithmetic of the main window's layout, apart from the window so that it
// can be checked by itself. Half of n is n / 2 truncated toward zero, taken for
// each term by itself.

struct PictureArea
{
    QRect area;    // where the picture box may stand
    double aspect; // area width / height
};

// The free area for the picture: window is the main window's rectangle in its
// client coordinates; previewTabHeight and stepButtonHeight are the heights of
// the preview tab bitmap and of the step buttons, saveAsTop the top of Save As.
PictureArea ComputePictureArea(const QRect &window, int previewTabHeight, int stepButtonHeight, int saveAsTop);

// The picture box for a video of presetAspect, as large as fits in the area
// and centred in it.
QRect PictureBoxInArea(const PictureArea &area, double presetAspect);

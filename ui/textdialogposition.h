#pragma once

#include <QPoint>
#include <QRect>

// Where the text dialog first opens beside its parent (all window rectangles
// in screen pixels): overlapping the parent's edge by 100 pixels on the side
// of the desktop with more room, kept inside the desktop's width, centred
// vertically on the parent and not clamped vertically.
QPoint FirstTextDialogPosition(const QRect &dialog, const QRect &parent, const QRect &desktop);

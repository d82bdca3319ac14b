#include "ui/textdialogposition.h"

namespace {

// The parent's edge the dialog overlaps, in pixels.
constexpr int kOverlap = 100;

// Rectangles as the window system gives them: right is one past
// the last pixel.
int rightOf(const QRect &r)
{
    return r.x() + r.width();
}

} // namespace

QPoint FirstTextDialogPosition(const QRect &dialog, const QRect &parent, const QRect &desktop)
{
    const int w = dialog.width();
    const int h = dialog.height();
    const int desktopWidth = desktop.width();
    int x;
    if (parent.x() + parent.width() / 2 < desktopWidth / 2)
        x = rightOf(parent) - kOverlap;
    else
        x = parent.x() - w + kOverlap;
    if (x < 0)
        x = 0;
    else if (x + w > desktopWidth)
        x = rightOf(desktop) - w;
    const int y = parent.y() + parent.height() / 2 - h / 2;
    return QPoint(x, y);
}

#include "ui/completiondialogsize.h"

#include <QtGlobal>

namespace {

// The window's outer sizes; what the frame takes comes off them.
constexpr int kWindowWidth = 300;
constexpr int kShortHeight = 248;
constexpr int kTallHeight = 352;

} // namespace

QSize CompletionDialogClientSize(const CompletionDialogLayout &layout, const QMargins &frame, bool showPlayerKeys)
{
    const int width = qMax(kWindowWidth - frame.left() - frame.right(), layout.templateSize.width());
    const int frameHeight = frame.top() + frame.bottom();
    if (showPlayerKeys)
        return QSize(width, qMax(kTallHeight - frameHeight, layout.templateSize.height()));
    // Bounded from above too: a frame thinner than the one the height was
    // chosen for would otherwise show the top of the group.
    const int keysTop = layout.playerKeys.top();
    return QSize(width, qBound(qMin(layout.aboveKeysBottom, keysTop), kShortHeight - frameHeight, keysTop));
}

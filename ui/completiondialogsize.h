#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// Where the completion dialog's controls stand once the font scaler has laid
// them out.
struct CompletionDialogLayout
{
    QSize templateSize;  // the client size the scaled template asks for
    QRect playerKeys;    // the group "Video Player Controls"
    int aboveKeysBottom; // the lowest bottom edge of the controls above that group
};

// The dialog's client size inside the window manager's frame. Its window is
// 300 pixels wide and 248 tall (352 once the player's keys show), frame
// included, where the content fits that; where the font makes the content
// larger, the window grows just enough to show it whole. The short window
// never shows any of the player's keys.
QSize CompletionDialogClientSize(const CompletionDialogLayout &layout, const QMargins &frame, bool showPlayerKeys);

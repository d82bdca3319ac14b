#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

class QWidget;

// What the window system itself says of a top-level window, where the
// toolkit's own idea may lag behind it (before the window manager has framed
// a window, or before it has told the toolkit where a window went). Nothing
// is known where the window system keeps this to itself (Wayland, offscreen).

// True where the window system answers the questions below.
bool WindowSystemTellsGeometry();

// The frame the window manager puts around window, or will put when it shows
// it: for a window not yet shown the manager is asked, and its answer waited
// for a short while.
std::optional<QMargins> WindowFrameMargins(QWidget *window);

// The window's client area on the screen, once it is mapped.
std::optional<QRect> ServerClientRect(QWidget *window);

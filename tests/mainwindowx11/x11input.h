#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Real input and what the X server itself knows, through the public X tools.

// Called before the application object: without a DISPLAY the test starts
// offscreen so that its test cases can skip, saying why; true then.
bool StartOffscreenWithoutDisplay();
inline constexpr char kNoDisplaySkip[] = "No DISPLAY is set: these tests need an X server with a window manager "
                                         "(./test starts one with scripts/display-server).";

// Runs a tool and gives its standard output; exitCode -1 when it did not end normally.
QString RunX11Tool(const QString &tool, const QStringList &arguments, int *exitCode = nullptr);

// The window named by _NET_SUPPORTING_WM_CHECK, when it names itself again as
// a living manager's check window does; empty when no manager answers.
QString WindowManagerCheckWindow();

// Real pointer or keyboard input (xdotool). Each step is given time to reach
// the window and, during a system resize, the window manager.
void XInput(const QStringList &steps);
void PointerTo(const QPoint &screenPoint);
void PointerRelease(int button = 1);
void DoubleClickAt(const QPoint &screenPoint);
// Keys as xdotool names them ("shift+1", "KP_1"), pressed and released.
void PressKeys(const QString &keys);

// The frame the window manager has put around the window, as it tells
// clients (_NET_FRAME_EXTENTS); null until it has framed it.
std::optional<QMargins> ServerFrame(const QWidget &window);
// The window's place and size as the X server has them, in the screen's pixels.
QRect ServerGeometry(const QWidget &window);
// The smallest size the window asks the window manager for (WM_NORMAL_HINTS),
// in the screen's pixels; invalid when it asks for none.
QSize ServerMinimumSize(const QWidget &window);

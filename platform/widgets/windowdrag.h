#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

// Moves a window that has no caption bar to drag it by: the window passes
// on its own mouse events. Where the window system places windows itself,
// the drag is the window manager's.
class WindowDrag
{
public:
    explicit WindowDrag(QWidget *window);

    // A press that starts the drag: true when the window manager took it
    // over, so the press goes no further; else the window follows the mouse
    // from here on.
    bool Begin(const QMouseEvent &press);
    // Moves the window with the mouse; false while no drag of its own runs.
    bool Follow(const QMouseEvent &move);
    // Ends the drag and lets go of the mouse.
    void End();

private:
    QWidget *window;
    bool dragging = false;
    QPoint offset; // the cursor from the window's top-left corner
};

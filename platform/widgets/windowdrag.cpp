/*
 * Where the compositor places windows, a press goes to the system move; otherwise, or when that is
 * refused, the window grabs the mouse and each Follow keeps the cursor's offset until End.
 */
#include "platform/widgets/windowdrag.h"

#include "platform/widgets/windowposition.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

WindowDrag::WindowDrag(QWidget *draggedWindow)
    : window(draggedWindow)
{
}

bool WindowDrag::Begin(const QMouseEvent &press)
{
    QWindow *handle = window->windowHandle();
    if (!WindowPositionIsOurs() && handle && handle->startSystemMove())
        return true;
    dragging = true;
    // A press at (500, 300) with the window at (400, 250) gives an offset of (100, 50).
    offset = press.globalPosition().toPoint() - window->pos();
    window->grabMouse();
    return false;
}

bool WindowDrag::Follow(const QMouseEvent &move)
{
    if (!dragging)
        return false;
    window->move(move.globalPosition().toPoint() - offset);
    return true;
}

void WindowDrag::End()
{
    dragging = false;
    window->releaseMouse();
}

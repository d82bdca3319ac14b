#pragma once

#include "platform/wintypes.h"

#include <QObject>
#include <QPointer>

class MessageWindow;
class QMimeData;
class QPoint;
class QWidget;

using DROPEFFECT = int;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;

// Takes files dragged onto a window: looks at the first file of the list
// only, and tells the target window what it found (UWM_PREVIEW_FILE,
// UWM_END_PREVIEW, UWM_USE_FILE, UWM_SHOW_REJECTED; the path travels as a
// NUL-terminated file-name encoding of the path in wParam, valid during the
// call). The desktop draws the dragged item itself, so there is no drag-image
// service to drive.
class CMyDropTarget : public QObject
{
    Q_OBJECT

public:
    CMyDropTarget();
    ~CMyDropTarget() override;

    void SetTargetWindow(MessageWindow *window);
    // Accepts drags on window from now on; FALSE without a window.
    BOOL Register(QWidget *window);
    void Revoke();
    void Suspend();
    void Resume();

    // 1 when data carried a file list (local files), 0 when not.
    int InspectDrop(const QMimeData *data, UINT message);

    DROPEFFECT OnDragEnter(QWidget *window, const QMimeData *data, const QPoint &point);
    DROPEFFECT OnDragOver(QWidget *window, const QMimeData *data, const QPoint &point);
    BOOL OnDrop(QWidget *window, const QMimeData *data, DROPEFFECT dropEffect, const QPoint &point);
    void OnDragLeave(QWidget *window);

    int IsRegistered() const { return registered; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MessageWindow *targetWindow = nullptr;
    QPointer<QWidget> registeredOn;
    int registered = 1;
    bool hasDragImageHelper = false;
};

/*
 * Attaches to one widget as an event filter and turns its Qt drag events into OnDragEnter,
 * OnDragOver, OnDrop and OnDragLeave calls, which report to the target window by message. Register
 * and Revoke attach and detach; Suspend and Resume flip the registered flag and detach or
 * reattach. InspectDrop looks at the first local file: a drag entering previews it, a drop uses
 * it, and a refused file ends the preview or is shown as rejected. Without SetTargetWindow, drags
 * are still accepted but nothing is told.
 */
#include "controls/cmydroptarget.h"

#include "core/fileacceptance.h"
#include "core/filefunctions.h"
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "platform/messagewindow.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

CMyDropTarget::CMyDropTarget() = default;

CMyDropTarget::~CMyDropTarget()
{
    // Detaches so the widget stops sending events to a destroyed filter; a widget already gone is
    // skipped, as registeredOn is a QPointer.
    Revoke();
}

void CMyDropTarget::SetTargetWindow(MessageWindow *window)
{
    targetWindow = window;
}

BOOL CMyDropTarget::Register(QWidget *window)
{
    if (!window)
        return FALSE;
    // Moving to another widget detaches from the old one first.
    if (registeredOn && registeredOn != window)
        Revoke();
    registeredOn = window;
    window->setAcceptDrops(true);
    // Removing first keeps a single installation when Register is called again on the same widget.
    window->removeEventFilter(this);
    window->installEventFilter(this);
    return TRUE;
}

void CMyDropTarget::Revoke()
{
    // registeredOn is kept, so Resume can attach to the same widget again.
    if (!registeredOn)
        return;
    registeredOn->removeEventFilter(this);
    registeredOn->setAcceptDrops(false);
}

void CMyDropTarget::Suspend()
{
    // registered starts at 1, so the first Suspend detaches and a repeated one does nothing.
    if (registered != 0) {
        registered = 0;
        Revoke();
    }
}

void CMyDropTarget::Resume()
{
    if (registered != 1) {
        registered = 1;
        // With no widget yet, the target window is used when it is a QWidget; otherwise window is
        // null and Register returns FALSE.
        QWidget *window = registeredOn ? registeredOn.data() : dynamic_cast<QWidget *>(targetWindow);
        Register(window);
    }
}

int CMyDropTarget::InspectDrop(const QMimeData *data, UINT message)
{
    // Only local files make a file list; a web address is no file.
    if (!data || !data->hasUrls())
        return 0;
    QStringList names;
    bool anyLocal = false;
    // Non-local entries keep an empty slot, so names stays in the drop's order.
    for (const QUrl &url : data->urls()) {
        const bool local = url.isLocalFile();
        anyLocal = anyLocal || local;
        names.append(local ? url.toLocalFile() : QString());
    }
    if (!anyLocal)
        return 0;
    QString name;
    for (const QString &candidate : names) {
        if (!candidate.isEmpty()) {
            name = candidate;
            break;
        }
    }
    if (name.isEmpty())
        return 1;

    // For a refused file, a drag entering (UWM_PREVIEW_FILE) sends UWM_SHOW_REJECTED, and a drop
    // (UWM_USE_FILE) sends UWM_END_PREVIEW.
    if (IsOpenableFile(name) == 1) {
        if (targetWindow)
            MessageParam::SendPath(targetWindow, message, name);
    } else if (targetWindow) {
        SendMessage(targetWindow, message == UWM_USE_FILE ? UWM_END_PREVIEW : UWM_SHOW_REJECTED, 0, 0);
        // The file is there, only its name cannot be carried: say so once the
        // drop is over, so the desktop's drag is not held by the box.
        QWidget *owner = dynamic_cast<QWidget *>(targetWindow);
        if (message == UWM_USE_FILE && owner && IsUnreadableFileName(name))
            QTimer::singleShot(0, owner, [owner, name] { ShowUnreadableFileName(owner, name); });
    }
    return 1;
}

DROPEFFECT CMyDropTarget::OnDragEnter(QWidget *, const QMimeData *data, const QPoint &)
{
    // While suspended, the drag is refused and eventFilter ignores the event.
    if (registered == 0)
        return DROPEFFECT_NONE;
    InspectDrop(data, UWM_PREVIEW_FILE);
    // The copy cursor shows for a refused file and for data without files too.
    return DROPEFFECT_COPY;
}

DROPEFFECT CMyDropTarget::OnDragOver(QWidget *, const QMimeData *, const QPoint &)
{
    // Nothing is inspected here, so preview messages come only when the drag enters.
    return DROPEFFECT_COPY;
}

BOOL CMyDropTarget::OnDrop(QWidget *, const QMimeData *data, DROPEFFECT, const QPoint &)
{
    // 0 when the data held no local file, which makes eventFilter ignore the drop.
    return InspectDrop(data, UWM_USE_FILE);
}

void CMyDropTarget::OnDragLeave(QWidget *)
{
    // Sent on every leave, also after an enter that found no file.
    if (targetWindow)
        SendMessage(targetWindow, UWM_END_PREVIEW, 0, 0);
}

bool CMyDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    // Events of any other object pass through untouched.
    if (watched != registeredOn)
        return QObject::eventFilter(watched, event);
    QWidget *window = registeredOn;
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *e = static_cast<QDragEnterEvent *>(event);
        if (OnDragEnter(window, e->mimeData(), e->position().toPoint()) == DROPEFFECT_COPY) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
        // Returning true keeps the widget's own drag handlers from seeing the event.
        return true;
    }
    case QEvent::DragMove: {
        auto *e = static_cast<QDragMoveEvent *>(event);
        OnDragOver(window, e->mimeData(), e->position().toPoint());
        e->setDropAction(Qt::CopyAction);
        e->accept();
        return true;
    }
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(event);
        if (OnDrop(window, e->mimeData(), DROPEFFECT_COPY, e->position().toPoint())) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
        return true;
    }
    // A leave is consumed as well, after ending any preview.
    case QEvent::DragLeave: OnDragLeave(window); return true;
    default: return QObject::eventFilter(watched, event);
    }
}

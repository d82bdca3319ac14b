#include "platform/widgets/modaldroppassage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

} // namespace

ModalDropPassage::ModalDropPassage(QWidget *targetWindow, QWidget *modalDialog)
    : target(targetWindow),
      modal(modalDialog)
{
    xcb_connection_t *c = connection();
    if (!c || !target || !modal)
        return;
    const char *names[] = {"XdndEnter", "XdndPosition", "XdndLeave", "XdndDrop"};
    for (int i = 0; i < 4; ++i)
        xdndAtoms[i] = atom(c, names[i]);
    active = true;
    target->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ModalDropPassage::~ModalDropPassage()
{
    if (!active)
        return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    SetOpen(false);
    if (target)
        target->removeEventFilter(this);
}

bool ModalDropPassage::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !target || !modal)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    if (client->window != xcb_window_t(target->winId()))
        return false;
    for (quint32 xdnd : xdndAtoms) {
        if (client->type == xdnd) {
            SetOpen(true);
            // Back at once should the toolkit not hand this message on.
            QMetaObject::invokeMethod(
                this, [this] { SetOpen(false); }, Qt::QueuedConnection);
            break;
        }
    }
    return false;
}

bool ModalDropPassage::eventFilter(QObject *watched, QEvent *event)
{
    // Installed after the window's drop target, this sees the drag first.
    if (watched == target) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop: SetOpen(false); break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ModalDropPassage::SetOpen(bool openNow)
{
    QWindow *window = target ? target->windowHandle() : nullptr;
    QWindow *dialog = modal ? modal->windowHandle() : nullptr;
    if (open == openNow || !window || !dialog)
        return;
    open = openNow;
    // The toolkit never blocks a window from a dialog it belongs to, and
    // looks again at a window's block whenever its transient parent is named.
    // So for the moment the window is the dialog's; nothing of this reaches
    // the window manager, which reads the transient parent only as a window
    // is shown.
    if (open) {
        ownTransientParent = window->transientParent();
        window->setTransientParent(dialog);
    } else {
        window->setTransientParent(ownTransientParent);
    }
}

/*
 * Delivers numbered messages to a MessageWindow's handlers, either at once or later through the
 * event loop. SendMessage calls DispatchWindowMessage directly, while PostMessage queues a
 * MessageEvent on the window's mailbox QObject, whose event() hands it to the same dispatch.
 * Handlers live in messageMap, filled through OnMessage. Named messages get numbers from
 * RegisterWindowMessage, and MessageParam turns a path into bytes that stay valid only for one
 * send.
 */
#include "platform/messagewindow.h"

#include "platform/messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

class MessageMailbox : public QObject
{
public:
    explicit MessageMailbox(MessageWindow *window)
        : owner(window)
    {
    }

    bool event(QEvent *e) override
    {
        if (e->type() == MessageEvent::EventType()) {
            auto *m = static_cast<MessageEvent *>(e);
            // The mailbox belongs to its window, and Qt drops the posted events of a destroyed
            // QObject, so a late event never reaches a deleted owner.
            owner->DispatchWindowMessage(m->message, m->wParam, m->lParam);
            return true;
        }
        return QObject::event(e);
    }

private:
    MessageWindow *owner;
};

MessageWindow::MessageWindow()
    : mailbox(std::make_unique<MessageMailbox>(this))
{
}

MessageWindow::~MessageWindow() = default;

LRESULT MessageWindow::DispatchWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto it = messageMap.find(message);
    if (it == messageMap.end())
        return 0;
    return it->second(wParam, lParam);
}

QObject *MessageWindow::Mailbox() const
{
    return mailbox.get();
}

void MessageWindow::OnMessage(UINT message, Handler handler)
{
    // A second handler for the same message replaces the first.
    messageMap[message] = std::move(handler);
}

QEvent::Type MessageEvent::EventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

MessageEvent::MessageEvent(UINT msg, WPARAM w, LPARAM l)
    : QEvent(EventType()),
      message(msg),
      wParam(w),
      lParam(l)
{
}

LRESULT SendMessage(MessageWindow *window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return window ? window->DispatchWindowMessage(message, wParam, lParam) : 0;
}

BOOL PostMessage(MessageWindow *window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!window)
        return FALSE;
    // Qt takes ownership of the event and deletes it after delivery.
    QCoreApplication::postEvent(window->Mailbox(), new MessageEvent(message, wParam, lParam));
    return TRUE;
}

UINT RegisterWindowMessage(const QString &name)
{
    static QHash<QString, UINT> registered;
    auto it = registered.constFind(name);
    if (it != registered.constEnd())
        return it.value();
    // Numbers follow registration order: the first new name gets REGISTERED_MESSAGE_FIRST, the
    // second gets REGISTERED_MESSAGE_FIRST + 1.
    const UINT id = REGISTERED_MESSAGE_FIRST + UINT(registered.size());
    registered.insert(name, id);
    return id;
}

LRESULT MessageParam::SendPath(MessageWindow *window, UINT message, const QString &path)
{
    const QByteArray narrow = QFile::encodeName(path);
    // narrow lives until this call returns, and SendMessage dispatches synchronously, so the
    // handler's pointer stays valid.
    return SendMessage(window, message, PointerWParam(narrow.constData()), 0);
}

QString MessageParam::Path(WPARAM wParam)
{
    const char *narrow = Pointer<const char>(wParam);
    return narrow ? QFile::decodeName(narrow) : QString();
}

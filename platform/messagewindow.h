#pragma once

#include "platform/wintypes.h"

#include <QEvent>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <unordered_map>

class MessageMailbox;

// A window that takes (message, wParam, lParam) messages and answers with a
// result. Each window fills its own dispatch table (its message map) once,
// when it is built. Sent messages are handled at once; posted ones are queued
// and dropped if the window is gone before they arrive.
class MessageWindow
{
public:
    using Handler = std::function<LRESULT(WPARAM, LPARAM)>;

    MessageWindow();
    virtual ~MessageWindow();
    MessageWindow(const MessageWindow &) = delete;
    MessageWindow &operator=(const MessageWindow &) = delete;

    // 0 when the window has no entry for the message, as a default handler gives.
    LRESULT DispatchWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

    QObject *Mailbox() const;

protected:
    void OnMessage(UINT message, Handler handler);

private:
    std::unordered_map<UINT, Handler> messageMap;
    std::unique_ptr<MessageMailbox> mailbox;
};

class MessageEvent : public QEvent
{
public:
    static QEvent::Type EventType();

    MessageEvent(UINT message, WPARAM wParam, LPARAM lParam);

    const UINT message;
    const WPARAM wParam;
    const LPARAM lParam;
};

LRESULT SendMessage(MessageWindow *window, UINT message, WPARAM wParam, LPARAM lParam);
// FALSE when there is no window to post to.
BOOL PostMessage(MessageWindow *window, UINT message, WPARAM wParam, LPARAM lParam);
// The same name always gives the same number, unique among registered names.
UINT RegisterWindowMessage(const QString &name);

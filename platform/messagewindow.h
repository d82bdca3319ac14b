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

// What a message parameter carries: the one place where a number, a pointer
// or a path becomes a WPARAM or LPARAM and comes back.
struct MessageParam
{
    // A number (a control's id, a check state) as a parameter and back; a
    // negative one comes back as it went in.
    static WPARAM NumberWParam(int number) { return static_cast<WPARAM>(number); }
    static LPARAM NumberLParam(int number) { return static_cast<LPARAM>(number); }
    static int Number(WPARAM wParam) { return static_cast<int>(wParam); }
    static int Number(LPARAM lParam) { return static_cast<int>(lParam); }

    template <typename T>
    static WPARAM PointerWParam(T *pointer)
    {
        return reinterpret_cast<WPARAM>(pointer);
    }
    template <typename T>
    static LPARAM PointerLParam(T *pointer)
    {
        return reinterpret_cast<LPARAM>(pointer);
    }
    // The structure the message carries, as its sender gave it.
    template <typename T>
    static T *Pointer(WPARAM wParam)
    {
        return reinterpret_cast<T *>(wParam);
    }
    template <typename T>
    static T *Pointer(LPARAM lParam)
    {
        return reinterpret_cast<T *>(lParam);
    }

    // Sends message with path in wParam, as its NUL-terminated file-name
    // encoding, valid during the call.
    static LRESULT SendPath(MessageWindow *window, UINT message, const QString &path);
    // The path SendPath put in wParam; the empty text when there is none.
    static QString Path(WPARAM wParam);
};

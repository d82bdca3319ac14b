#pragma once

#include <QString>

class MessageWindow;
class QWidget;

// A control's text as a window's text: a multi-line field breaks its lines
// with "\r\n".
QString GetWindowText(const QWidget *window);
void SetWindowText(QWidget *window, const QString &text);

// The window a control tells of its events, or null when its parent takes no messages.
MessageWindow *ParentMessageWindow(const QWidget *control);

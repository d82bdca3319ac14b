#pragma once

#include "controls/vdedit.h"
#include "platform/messagewindow.h"

#include <QPlainTextEdit>

// Asks a text field to check its scroll bars once the key that changed its
// text has been handled.
extern const UINT UWM_CHECKTEXT;

// A multi-line text field that shows each scroll bar only while its text
// overflows in that direction. Its window text breaks lines with "\r\n".
class CScrollEdit : public QPlainTextEdit, public VDEdit, public MessageWindow
{
    Q_OBJECT

public:
    explicit CScrollEdit(QWidget *parent = nullptr);
    ~CScrollEdit() override;

    // Shows or hides the two scroll bars for the text; lines break at "\r\n".
    void UpdateScrollBars(QString text);

    BOOL HorzBarShown() const { return horzBarShown; }
    BOOL VertBarShown() const { return vertBarShown; }

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void SelectAll() override;

private:
    LRESULT OnCheckText();

    BOOL horzBarShown = FALSE;
    BOOL vertBarShown = FALSE;
};

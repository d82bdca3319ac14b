/*
 * Gives tests a widget that is also a MessageWindow. It keeps each check-click, colour-change and
 * edit key-up message sent to it, in arrival order, so a test can compare the whole list with the
 * one it expects.
 */
#pragma once

#include "platform/messages.h"
#include "platform/messagewindow.h"

#include <QList>
#include <QWidget>

// A dialog stand-in that records the messages its controls send it.
class RecordingParent : public QWidget, public MessageWindow
{
public:
    struct Received
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool operator==(const Received &o) const
        {
            return message == o.message && wParam == o.wParam && lParam == o.lParam;
        }
    };

    RecordingParent()
    {
        // Each handler answers 1. Other message kinds get no handler here, so they never reach the
        // received list.
        for (UINT message : {UWM_CHECK_CLICKED, UWM_COLOR_CHANGED, UWM_EDIT_KEYUP})
            OnMessage(message, [this, message](WPARAM w, LPARAM l) {
                received.append({message, w, l});
                return LRESULT(1);
            });
    }

    QList<Received> received;
};

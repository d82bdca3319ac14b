/*
 * Declares the main dialog, both a QDialog and a MessageWindow, with a modal run method.
 */
#pragma once

#include "platform/messagewindow.h"

#include <QDialog>

// The main window.
class CVidoriaDlg : public QDialog, public MessageWindow
{
    Q_OBJECT

public:
    explicit CVidoriaDlg(QWidget *parent = nullptr);

    int DoModal();
};

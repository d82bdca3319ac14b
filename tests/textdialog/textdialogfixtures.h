#pragma once

#include "ui/mainwindow/cvidoriadlg.h"

#include <QString>

#include <functional>

class CVidoriaTextDlg;

// The real main window, counting the preview requests that reach it before
// it handles each as it always does.
class CountingWindow : public CVidoriaDlg
{
public:
    CountingWindow();

    int requests = 0;
};

// The window made and on screen, as after start, with its font list loaded.
bool UpOnScreen(CVidoriaDlg &window);

// The text dialog of the window, opened by a click on the add-text button;
// body runs while the dialog is up and must end it. False when no dialog came.
bool WithTextDialog(CVidoriaDlg &window, const std::function<void(CVidoriaTextDlg &)> &body);

// The first font of the tool's list whose name begins with prefix, else the first.
QString FontNamed(const QString &prefix);

// Types text into the focused control as keys, a line break as Return.
void TypeLines(QWidget *control, const QString &text);

#include "ui/mainwindow/startupmarks.h"

#include <QTimer>
#include <QWidget>

#include <cstdio>

StartupMarks::StartupMarks()
    : wanted(qEnvironmentVariableIntValue("VIDORIA_MARK_STARTUP") == 1),
      paintDue(wanted)
{
}

void StartupMarks::StartupDone()
{
    if (wanted)
        std::fprintf(stderr, "startup-mark: ready\n");
}

void StartupMarks::Painted(const QWidget *window)
{
    if (!paintDue)
        return;
    paintDue = false;
    // The window paints its controls and puts the result on screen after its
    // own paintEvent, all before the event loop turns again.
    const QSize size = window->size();
    QTimer::singleShot(0,
                       [size] { std::fprintf(stderr, "startup-mark: painted %dx%d\n", size.width(), size.height()); });
}

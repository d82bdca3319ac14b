#pragma once

class QWidget;

// Start-up milestones on stderr for a benchmark that watches the program from
// outside, only when VIDORIA_MARK_STARTUP=1: "startup-mark: painted WxH" once
// the window's first paint is on screen, whether or not the start-up message
// has come yet, and "startup-mark: ready" once the start-up message is done
// (font list read).
class StartupMarks
{
public:
    StartupMarks();
    void StartupDone();
    void Painted(const QWidget *window);

private:
    bool wanted = false;
    bool paintDue = false;
};

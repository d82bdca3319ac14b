#pragma once

class QWidget;

// Start-up milestones on stderr for a benchmark that watches the program from
// outside, only when VIDORIA_MARK_STARTUP=1: "startup-mark: painted WxH" once
// the window's first paint after the start-up message is on screen, and
// "startup-mark: ready" once the start-up message is done (font list read).
class StartupMarks
{
public:
    // The start-up message has begun: the next paint is the one to mark.
    void StartupBegun();
    void StartupDone();
    void Painted(const QWidget *window);

private:
    bool wanted = false;
    bool paintDue = false;
};

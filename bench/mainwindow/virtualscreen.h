#pragma once

#include <QString>

#include <sys/types.h>

// A virtual X screen (Xvfb, 1280x800) for as long as the object lives; Xvfb
// picks a free display itself and names it on a pipe.
class VirtualScreen
{
public:
    VirtualScreen() = default;
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen &) = delete;
    VirtualScreen &operator=(const VirtualScreen &) = delete;

    bool Start();
    // ":N", empty until started.
    const QString &Display() const { return display; }

private:
    pid_t pid = 0;
    QString display;
};

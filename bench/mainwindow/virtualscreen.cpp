/*
 * Starts Xvfb with its standard streams on /dev/null and a pipe's write end as descriptor 3, then
 * reads the display number Xvfb writes there. The pid is kept so the destructor can stop and reap
 * the server. Display stays empty unless Start succeeds.
 */
#include "bench/mainwindow/virtualscreen.h"

#include <QByteArray>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// The descriptor Xvfb writes its display number to.
constexpr int kDisplayFd = 3;
constexpr int kStartTimeoutMs = 10000;

} // namespace

VirtualScreen::~VirtualScreen()
{
    // pid is 0 when Start was never run or the spawn failed, so no process gets signalled.
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
}

bool VirtualScreen::Start()
{
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of Xvfb; only the dup2 copy at descriptor 3 survives
    // exec.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kDisplayFd);
    QByteArray fd = QByteArray::number(kDisplayFd);
    char program[] = "/usr/bin/Xvfb";
    char displayFd[] = "-displayfd";
    char screenOption[] = "-screen";
    char screen[] = "0";
    char geometry[] = "1280x800x24";
    char noListen[] = "-nolisten";
    char tcp[] = "tcp";
    char *argv[] = {program, displayFd, fd.data(), screenOption, screen, geometry, noListen, tcp, nullptr};
    const bool spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // Closing our write end lets read hit end of file if Xvfb exits without naming a display.
    close(fds[1]);
    if (!spawned) {
        pid = 0;
        close(fds[0]);
        return false;
    }
    QByteArray number;
    pollfd readable{fds[0], POLLIN, 0};
    // Each poll waits up to ten seconds per byte; "99\n" gives ":99".
    while (!number.endsWith('\n') && poll(&readable, 1, kStartTimeoutMs) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1)
            break;
        number += c;
    }
    close(fds[0]);
    number = number.trimmed();
    if (number.isEmpty())
        return false;
    display = QStringLiteral(":") + QString::fromLatin1(number);
    return true;
}

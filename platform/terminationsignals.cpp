#include "platform/terminationsignals.h"

#include "platform/instancerecord.h"
#include "platform/tempfiles.h"
#include "platform/toolprocess.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Written by the handler, read by the event loop.
int signalPipe[2] = {-1, -1};

void onEndingSignal(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds an end to act on.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

// Whatever way the program ends, short of being killed outright.
void endTheRuns()
{
    KillRunningToolGroups();
    RemoveRegisteredTempFiles();
    EndInstanceRecord();
}

[[noreturn]] void endBySignal(int signalNumber)
{
    endTheRuns();
    // Ending by the signal itself tells the parent how the program ended.
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
    ::_exit(128 + signalNumber);
}

void onSignalPipeReadable()
{
    unsigned char byte = 0;
    if (::read(signalPipe[0], &byte, 1) == 1)
        endBySignal(byte);
}

} // namespace

void EndProgramNow(int status)
{
    endTheRuns();
    std::fflush(nullptr);
    // Past the toolkit's own end: its windows and loops are still on the stack.
    ::_exit(status);
}

void InstallTerminationHandling()
{
    if (signalPipe[0] < 0) {
        if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        struct sigaction action = {};
        action.sa_handler = onEndingSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int signalNumber : kEndingSignals) {
            // A signal ignored from the start (nohup, a background job) stays ignored.
            struct sigaction previous = {};
            if (::sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
                continue;
            ::sigaction(signalNumber, &action, nullptr);
        }
    }
    // The rest needs the application object; a signal that comes before it
    // waits in the pipe for the event loop.
    static bool watching = false;
    if (watching || !QCoreApplication::instance())
        return;
    watching = true;
    // The toolkit calls exit() when it loses its display (a broken X
    // connection, the end of a desktop session), from inside whatever loop
    // runs then.
    std::atexit(endTheRuns);
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { onSignalPipeReadable(); });
}

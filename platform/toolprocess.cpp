#include "platform/toolprocess.h"

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QSet>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char **environ;

namespace {

// Every tool process of the program, for an end that cannot wait for the
// runs to finish. Made once and never destroyed, so that an exit hook still
// finds it.
QSet<ToolProcess *> &liveProcesses()
{
    static auto *processes = new QSet<ToolProcess *>;
    return *processes;
}

// How often the child's end is looked for where the kernel offers no
// descriptor that tells it.
constexpr int kEndPollMs = 10;

void closeQuietly(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

// A descriptor that becomes readable when the process ends, without
// collecting it; -1 where the kernel has none.
int endDescriptor(pid_t pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    Q_UNUSED(pid);
    return -1;
#endif
}

// What the child needs between its start and its exec, all made beforehand.
struct SpawnedChild
{
    char **argv;
    char **environment;
    int input;
    int output;
    int report;
    pid_t parent;
};

constexpr size_t kChildStackBytes = 64 * 1024;

// Runs in the child, in the program's memory and with every signal blocked:
// only system calls, and nothing the program could see after the exec.
int runChild(void *data)
{
    const SpawnedChild &spawned = *static_cast<SpawnedChild *>(data);
    // A handler of the program must not run here: each caught signal goes
    // back to its default before any is let through.
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current = {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_DFL
            && (current.sa_handler != SIG_IGN || signal == SIGPIPE)) {
            struct sigaction byDefault = {};
            byDefault.sa_handler = SIG_DFL;
            ::sigaction(signal, &byDefault, nullptr);
        }
    }
    ::setpgid(0, 0);
    // A program killed outright takes its tool with it; a parent already
    // gone before the request is seen through the changed parent id. The
    // request follows the thread that started the tool: the user-interface
    // thread, which lasts as long as the program.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != spawned.parent)
        ::_exit(127);
    ::dup2(spawned.input, STDIN_FILENO);
    ::dup2(spawned.output, STDOUT_FILENO);
    ::dup2(spawned.output, STDERR_FILENO);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(spawned.argv[0], spawned.argv, spawned.environment);
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(spawned.report, &error, sizeof error);
    ::_exit(127);
}

} // namespace

ToolProcess::ToolProcess()
{
    liveProcesses().insert(this);
}

ToolProcess::~ToolProcess()
{
    if (pid > 0 && !collected)
        Kill();
    CloseOutput();
    endWatch.reset();
    closeQuietly(endFd);
    liveProcesses().remove(this);
}

bool ToolProcess::Start(const QString &program, const QStringList &arguments)
{
    if (pid > 0 || program.isEmpty())
        return false;
    // Found as the shell would find a bare name, but never run by one.
    const QString path = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return false;

    // Everything the child needs is made before it exists: before its exec
    // it may only make system calls.
    std::vector<QByteArray> words{QFile::encodeName(path)};
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    char **const environment = environ;

    int output[2] = {-1, -1};
    int report[2] = {-1, -1};
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (input < 0 || ::pipe2(output, O_CLOEXEC) != 0 || ::pipe2(report, O_CLOEXEC) != 0) {
        for (const int fd : {input, output[0], output[1], report[0], report[1]})
            closeQuietly(fd);
        return false;
    }

    // The child shares the program's memory until its exec (as posix_spawn
    // does), so that starting a tool costs no copy of the program's page
    // tables; the caller waits meanwhile. Every signal stays blocked until
    // the child has put the program's handlers aside.
    SpawnedChild spawned{argv.data(), environment, input, output[1], report[1], ::getpid()};
    std::vector<char> childStack(kChildStackBytes);
    sigset_t all;
    sigset_t callerMask;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &callerMask);
    const pid_t child =
        ::clone(runChild, childStack.data() + childStack.size(), CLONE_VM | CLONE_VFORK | SIGCHLD, &spawned);
    ::pthread_sigmask(SIG_SETMASK, &callerMask, nullptr);
    ::close(input);
    ::close(output[1]);
    ::close(report[1]);
    if (child < 0) {
        ::close(output[0]);
        ::close(report[0]);
        return false;
    }

    // The report pipe closes unread at a successful exec.
    pid = child;
    int error = 0;
    ssize_t got = 0;
    do
        got = ::read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    outputFd = output[0];
    if (got == ssize_t(sizeof error)) {
        Collect();
        CloseOutput();
        return false;
    }

    ::fcntl(outputFd, F_SETFL, ::fcntl(outputFd, F_GETFL) | O_NONBLOCK);
    endFd = endDescriptor(child);
    Watch();
    return true;
}

void ToolProcess::Watch()
{
    if (watched || pid <= 0 || !QAbstractEventDispatcher::instance())
        return;
    watched = true;
    if (outputFd >= 0)
        outputWatch = std::make_unique<QSocketNotifier>(outputFd, QSocketNotifier::Read);
    if (collected)
        return;
    if (endFd >= 0) {
        auto *endNotifier = new QSocketNotifier(endFd, QSocketNotifier::Read);
        // It stays readable once the child has ended; one wake-up is enough.
        QObject::connect(endNotifier, &QSocketNotifier::activated, endNotifier,
                         [endNotifier] { endNotifier->setEnabled(false); });
        endWatch.reset(endNotifier);
    } else {
        auto *poll = new QTimer;
        poll->start(kEndPollMs);
        endWatch.reset(poll);
    }
}

QByteArray ToolProcess::Read(qint64 maxBytes)
{
    Watch();
    if (outputFd < 0 || maxBytes <= 0)
        return QByteArray();
    QByteArray bytes(int(maxBytes), Qt::Uninitialized);
    ssize_t got = 0;
    do
        got = ::read(outputFd, bytes.data(), size_t(maxBytes));
    while (got < 0 && errno == EINTR);
    if (got > 0) {
        bytes.truncate(int(got));
        return bytes;
    }
    // Every writer has closed it: nothing more can come.
    if (got == 0)
        CloseOutput();
    return QByteArray();
}

bool ToolProcess::HasEnded()
{
    if (pid <= 0)
        return true;
    Watch();
    if (!collected) {
        if (!ChildHasEnded())
            return false;
        // The tool is done; what it started and left running goes with it.
        if (!collected)
            KillGroup();
    }
    int unread = 0;
    if (outputFd >= 0 && ::ioctl(outputFd, FIONREAD, &unread) == 0 && unread > 0)
        return false;
    if (!collected)
        Collect();
    return true;
}

void ToolProcess::Kill()
{
    if (pid <= 0 || collected)
        return;
    KillGroup();
    killed = true;
    Collect();
}

void ToolProcess::KillGroup()
{
    // Only while the child is not collected: until then its number, and its
    // group's, cannot be another's. The child itself is ended by its own
    // number too, in case it has left its group.
    if (pid <= 0 || collected)
        return;
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
}

int ToolProcess::ExitCode() const
{
    if (killed || !collected || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool ToolProcess::ChildHasEnded()
{
    siginfo_t info = {};
    if (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0)
        return info.si_pid != 0;
    if (errno != ECHILD)
        return false;
    // Collected elsewhere; its number is no longer its own.
    Collect();
    return true;
}

void ToolProcess::Collect()
{
    pid_t got = 0;
    do
        got = ::waitpid(pid, &status, 0);
    while (got < 0 && errno == EINTR);
    if (got != pid)
        status = SIGKILL; // collected elsewhere: how it ended is not known
    collected = true;
    endWatch.reset();
}

void ToolProcess::CloseOutput()
{
    outputWatch.reset();
    closeQuietly(outputFd);
    outputFd = -1;
}

void KillRunningToolGroups()
{
    for (ToolProcess *process : std::as_const(liveProcesses()))
        process->KillGroup();
}

#include "platform/toolprocess.h"

#include <QSet>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#include <utility>

namespace {

// Every tool process of the program, for an end that cannot wait for the
// runs to finish.
QSet<ToolProcess *> &liveProcesses()
{
    static QSet<ToolProcess *> processes;
    return processes;
}

} // namespace

ToolProcess::ToolProcess()
{
    liveProcesses().insert(this);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        ::setpgid(0, 0);
        // A program killed outright takes its tool with it; a parent already
        // gone before the request is seen through the changed parent id. The
        // request follows the thread that started the tool: the user-interface
        // thread, which lasts as long as the program.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
    });
}

ToolProcess::~ToolProcess()
{
    if (process.state() != QProcess::NotRunning)
        Kill();
    liveProcesses().remove(this);
}

bool ToolProcess::Start(const QString &program, const QStringList &arguments)
{
    process.start(program, arguments, QIODevice::ReadOnly);
    return process.waitForStarted(-1);
}

QByteArray ToolProcess::Read(qint64 maxBytes)
{
    return process.read(maxBytes);
}

bool ToolProcess::HasEnded() const
{
    return process.state() == QProcess::NotRunning && process.bytesAvailable() == 0;
}

void ToolProcess::Kill()
{
    KillGroup();
    killed = true;
    process.kill();
    process.waitForFinished(-1);
}

void ToolProcess::KillGroup()
{
    // Only while the child is there: the number of a group that is gone may
    // already be another's.
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
}

int ToolProcess::ExitCode() const
{
    if (killed || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

void KillRunningToolGroups()
{
    for (ToolProcess *process : std::as_const(liveProcesses()))
        process->KillGroup();
}


#include "platform/toolprocess.h"

#include <csignal>
#include <unistd.h>

ToolProcess::ToolProcess()
{
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
}

ToolProcess::~ToolProcess()
{
    if (process.state() != QProcess::NotRunning)
        Kill();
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
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    killed = true;
    process.kill();
    process.waitForFinished(-1);
}

int ToolProcess::ExitCode() const
{
    if (killed || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

QString CommandLineText(const QString &program, const QStringList &arguments)
{
    QString text = QLatin1Char('"') + program + QLatin1Char('"');
    for (const QString &a : arguments) {
        text += QLatin1Char(' ');
        const bool quote = a.isEmpty() || a.contains(QLatin1Char(' ')) || a.contains(QLatin1Char('"'));
        if (quote) {
            QString escaped = a;
            escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
            text += QLatin1Char('"') + escaped + QLatin1Char('"');
        } else {
            text += a;
        }
    }
    return text;
}

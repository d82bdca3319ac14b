#include "core/startedtoolruns.h"

#include "core/toolrunner.h"
#include "platform/toolprocess.h"

#include <QCoreApplication>
#include <QEventLoop>

StartedToolRuns::StartedToolRuns(const QString &toolPath, const QList<QStringList> &argumentLists)
{
    g_bCancelToolRun = 0;
    for (const QStringList &arguments : argumentLists) {
        auto process = std::make_unique<ToolProcess>();
        Result result;
        result.started = process->Start(toolPath, arguments);
        if (!result.started)
            process.reset();
        processes.push_back(std::move(process));
        results.push_back(result);
    }
}

StartedToolRuns::~StartedToolRuns() = default;

void StartedToolRuns::Finish()
{
    for (;;) {
        bool running = false;
        for (size_t i = 0; i < processes.size(); ++i) {
            ToolProcess *process = processes[i].get();
            if (!process)
                continue;
            if (g_bCancelToolRun == 1)
                process->Kill();
            // Read as it comes, so that a talkative run never stalls on a full pipe.
            for (QByteArray bytes; !(bytes = process->Read(kToolReadSize)).isEmpty();)
                results[i].output += bytes;
            if (!process->HasEnded())
                running = true;
        }
        if (!running)
            break;
        // Sleeps until output arrives, a child ends or the user does something.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    for (size_t i = 0; i < processes.size(); ++i)
        if (processes[i])
            results[i].exitCode = processes[i]->ExitCode();
    processes.clear();
}

#include "core/startedtoolruns.h"

#include "core/toolrunner.h"
#include "platform/toolprocess.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {

constexpr int kPiecesPerPass = 64;

} // namespace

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
        readings.emplace_back();
        results.push_back(result);
    }
}

StartedToolRuns::~StartedToolRuns() = default;

void StartedToolRuns::Finish()
{
    const ToolRunWait waiting;
    for (;;) {
        bool running = false;
        for (size_t i = 0; i < processes.size(); ++i) {
            ToolProcess *process = processes[i].get();
            if (!process)
                continue;
            Reading &reading = readings[i];
            if (g_bCancelToolRun == 1 || results[i].passedOutputLimit)
                process->Kill();
            // Ended there: what it left unread goes with it.
            if (results[i].passedOutputLimit)
                continue;
            // Read as it comes, so that a talkative run never stalls on a full
            // pipe; a few pieces at a time, so that the windows keep up.
            QByteArray bytes;
            for (int pieces = 0; pieces < kPiecesPerPass && !(bytes = process->Read(kToolReadSize)).isEmpty();
                 ++pieces) {
                reading.kept.Append(bytes.constData(), bytes.size());
                reading.written += bytes.size();
                results[i].passedOutputLimit = reading.written > kToolOutputLimit;
                if (results[i].passedOutputLimit)
                    break;
            }
            if (!bytes.isEmpty() || !process->HasEnded())
                running = true;
        }
        if (!running)
            break;
        // Sleeps until output arrives, a child ends or the user does something.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    for (size_t i = 0; i < processes.size(); ++i) {
        if (processes[i])
            results[i].exitCode = processes[i]->ExitCode();
        results[i].output = readings[i].kept.Text();
    }
    processes.clear();
    readings.clear();
}

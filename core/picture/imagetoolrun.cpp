#include "core/picture/imagetoolrun.h"

#include "core/appsettings.h"
#include "core/filefunctions.h"
#include "core/toolrunner.h"
#include "platform/toolprocess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>

#include <memory>
#include <vector>

namespace {

// Emptied rather than removed, so the name stays the program's own; the
// tool's run is judged by what it writes into it.
void emptyOutput(const QString &outputPath)
{
    QFile::resize(outputPath, 0);
}

int judgeOutput(const QString &outputPath, const QSize &expectedSize)
{
    if (!FileExists(outputPath))
        return 0;
    QImageReader reader(outputPath);
    const QSize size = reader.size();
    if (!size.isValid())
        return 0;
    return !expectedSize.isValid() || size == expectedSize ? 1 : 0;
}

} // namespace

int RunImageTool(const QStringList &arguments, const QString &outputPath,
                 const QSize &expectedSize)
{
    if (outputPath.isEmpty())
        return 0;
    emptyOutput(outputPath);

    QByteArray output;
    int exitCode = -1;
    if (!RunTool(arguments, &output, nullptr, g_strImageToolPath, &exitCode) || exitCode != 0)
        return 0;
    return judgeOutput(outputPath, expectedSize);
}

QList<int> RunImageToolsSideBySide(const QList<ImageToolRun> &runs)
{
    g_bCancelToolRun = 0;
    std::vector<std::unique_ptr<ToolProcess>> processes;
    for (const ImageToolRun &run : runs) {
        std::unique_ptr<ToolProcess> process;
        if (!run.outputPath.isEmpty()) {
            emptyOutput(run.outputPath);
            process = std::make_unique<ToolProcess>();
            if (!process->Start(g_strImageToolPath, run.arguments))
                process.reset();
        }
        processes.push_back(std::move(process));
    }

    for (;;) {
        bool running = false;
        for (const std::unique_ptr<ToolProcess> &process : processes) {
            if (!process)
                continue;
            if (g_bCancelToolRun == 1)
                process->Kill();
            // What the tool prints plays no part; it is read only so that a
            // talkative run never stalls on a full pipe.
            while (!process->Read(kToolReadSize).isEmpty()) {
            }
            if (!process->HasEnded())
                running = true;
        }
        if (!running)
            break;
        // Sleeps until output arrives, a child ends or the user does something.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    QList<int> results;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const ToolProcess *process = processes[size_t(i)].get();
        results.append(process && process->ExitCode() == 0
                           ? judgeOutput(runs[i].outputPath, runs[i].expectedSize)
                           : 0);
    }
    return results;
}

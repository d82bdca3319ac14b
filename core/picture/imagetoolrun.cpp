/*
 * Runs the image tool, alone or several side by side, and judges each run by whether its output
 * file reads as a picture of the expected size. Each output is emptied before its run, so a
 * leftover file from an earlier run cannot pass. ImageToolRunsUnderWay starts its runs when it is
 * built, and Collect finishes them and gives one result per run.
 */
#include "core/picture/imagetoolrun.h"

#include "core/appsettings.h"
#include "core/filefunctions.h"
#include "core/startedtoolruns.h"
#include "core/toolrunner.h"

#include <QFile>
#include <QImageReader>

#include <utility>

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
    // An output that was emptied and never written again has no valid size, so it fails here.
    if (!size.isValid())
        return 0;
    // An invalid expectedSize accepts any readable picture; an expected 1280x720 rejects a
    // 1280x721 output.
    return !expectedSize.isValid() || size == expectedSize ? 1 : 0;
}

} // namespace

int RunImageTool(const QStringList &arguments, const QString &outputPath, const QSize &expectedSize)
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

ImageToolRunsUnderWay::ImageToolRunsUnderWay(const QList<ImageToolRun> &r)
    : runs(r)
{
    // A run without an output name is never started: it has nothing to be judged by.
    QList<QStringList> argumentLists;
    for (const ImageToolRun &run : std::as_const(runs)) {
        if (run.outputPath.isEmpty()) {
            startedAt.append(-1);
            continue;
        }
        emptyOutput(run.outputPath);
        // startedAt pairs each run with its index among the started lists: runs A (no output name)
        // and B give {-1, 0}.
        startedAt.append(int(argumentLists.size()));
        argumentLists.append(run.arguments);
    }
    started = std::make_unique<StartedToolRuns>(g_strImageToolPath, argumentLists);
}

ImageToolRunsUnderWay::~ImageToolRunsUnderWay() = default;

QList<int> ImageToolRunsUnderWay::Collect()
{
    started->Finish();
    QList<int> results;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        // A skipped run has -1 here and counts as a failure without being looked up.
        const int at = startedAt[i];
        results.append(at >= 0 && started->At(at).started && started->At(at).exitCode == 0
                           ? judgeOutput(runs[i].outputPath, runs[i].expectedSize)
                           : 0);
    }
    return results;
}

QList<int> RunImageToolsSideBySide(const QList<ImageToolRun> &runs)
{
    return ImageToolRunsUnderWay(runs).Collect();
}

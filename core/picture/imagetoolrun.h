#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class StartedToolRuns;

// Runs the image tool (g_strImageToolPath) to write outputPath. Done only when
// the tool started, exited with status 0 and left a picture there that reads
// back, of expectedSize when one is given. What the tool prints plays no part:
// its warnings may quote a path with "error" in it, and some failures print
// nothing of the kind. The old file at outputPath is removed first so a stale
// copy never counts as the result.
int RunImageTool(const QStringList &arguments, const QString &outputPath, const QSize &expectedSize = QSize());

// One run of the image tool as RunImageToolsSideBySide takes it.
struct ImageToolRun
{
    QStringList arguments;
    QString outputPath;
    QSize expectedSize;
};

// Image tool runs started side by side now and judged when collected: for
// start-up work whose runs do not depend on each other and that can go on
// while the windows are built. Runs never collected end with the object.
class ImageToolRunsUnderWay
{
public:
    explicit ImageToolRunsUnderWay(const QList<ImageToolRun> &runs);
    ~ImageToolRunsUnderWay();

    // Waits for every run; result i is what RunImageTool gives for run i.
    QList<int> Collect();

private:
    QList<ImageToolRun> runs;
    QList<int> startedAt; // the run's place among those started, -1 for none
    std::unique_ptr<StartedToolRuns> started;
};

// Starts every run at once and waits for all of them.
QList<int> RunImageToolsSideBySide(const QList<ImageToolRun> &runs);

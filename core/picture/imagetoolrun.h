#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// Runs the image tool (g_strImageToolPath) to write outputPath. Done only when
// the tool started, exited with status 0 and left a picture there that reads
// back, of expectedSize when one is given. What the tool prints plays no part:
// its warnings may quote a path with "error" in it, and some failures print
// nothing of the kind. The old file at outputPath is removed first so a stale
// copy never counts as the result.
int RunImageTool(const QStringList &arguments, const QString &outputPath,
                 const QSize &expectedSize = QSize());

// One run of the image tool as RunImageToolsSideBySide takes it.
struct ImageToolRun
{
    QStringList arguments;
    QString outputPath;
    QSize expectedSize;
};

// Starts every run at once and waits for all of them: for start-up work whose
// runs do not depend on each other. Result i is what RunImageTool gives for
// run i.
QList<int> RunImageToolsSideBySide(const QList<ImageToolRun> &runs);

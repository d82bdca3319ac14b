#pragma once

#include "core/tooloutput.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class ToolProcess;

// Runs of one tool started side by side now and collected later, for start-up
// work that can go on while the program builds its windows. Their output is
// kept as RunTool keeps it, and a run whose tool writes more than
// kToolOutputLimit is ended there; a run still going when the object ends is
// ended with it.
class StartedToolRuns
{
public:
    struct Result
    {
        bool started = false;
        int exitCode = -1; // -1 when the tool did not end by itself
        bool passedOutputLimit = false;
        QByteArray output;
    };

    // Clears g_bCancelToolRun and starts one run per argument list.
    StartedToolRuns(const QString &toolPath, const QList<QStringList> &argumentLists);
    ~StartedToolRuns();

    // Waits until every run has ended, windows staying responsive as under
    // RunTool; a cancel ends them all.
    void Finish();
    // Run i as Finish left it.
    const Result &At(int i) const { return results[size_t(i)]; }

private:
    struct Reading
    {
        KeptToolOutput kept;
        qint64 written = 0;
    };

    std::vector<std::unique_ptr<ToolProcess>> processes;
    std::vector<Reading> readings;
    std::vector<Result> results;
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <sys/types.h>

class QObject;

// One outside tool run hidden: no shell, the arguments as given, standard
// input from the null device, standard output and error merged into one
// channel, the child leading its own process group. Nothing of the run
// outlives it: once the tool has ended, and at a cancel, whatever it started
// in its group is ended too. The child ends with the program, also with one
// killed outright.
class ToolProcess
{
public:
    ToolProcess();
    ~ToolProcess();
    ToolProcess(const ToolProcess &) = delete;
    ToolProcess &operator=(const ToolProcess &) = delete;

    // False when the program could not be started.
    bool Start(const QString &program, const QStringList &arguments);
    // Up to maxBytes of the output read so far; empty while the tool is silent.
    QByteArray Read(qint64 maxBytes);
    // True once the child has ended, what it left running in its group has
    // been ended, and all the output has been read.
    bool HasEnded();
    // Ends the child and its group at once.
    void Kill();
    // Sends the child's group the end without waiting for it.
    void KillGroup();
    // The child's exit status; -1 when it did not exit by itself.
    int ExitCode() const;

private:
    // True once the child has ended; it is not collected yet, so its number,
    // and so its group's, stays its own.
    bool ChildHasEnded();
    void Collect();
    void CloseOutput();
    // Makes the watches once an event loop can take them: a run started
    // before the application object has none until then.
    void Watch();

    pid_t pid = -1;
    int outputFd = -1;
    int endFd = -1; // readable once the child has ended
    bool collected = false;
    bool killed = false;
    bool watched = false;
    int status = 0;
    // Wake the caller's event loop when output comes or the child ends.
    std::unique_ptr<QObject> outputWatch;
    std::unique_ptr<QObject> endWatch;
};

// Ends the groups of every tool running now, without waiting: for a program
// that is ending before its runs can.
void KillRunningToolGroups();

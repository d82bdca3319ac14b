#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// One outside tool run hidden: no shell, the arguments as given, standard
// input from the null device, standard output and error merged into one
// channel, the child leading its own process group so that a cancel ends
// whatever it started too. The child ends with the program, also with one
// killed outright.
class ToolProcess
{
public:
    ToolProcess();
    ~ToolProcess();

    // False when the program could not be started.
    bool Start(const QString &program, const QStringList &arguments);
    // Up to maxBytes of the output read so far; empty while the tool is silent.
    QByteArray Read(qint64 maxBytes);
    // True once the child has ended and all it wrote has been collected.
    bool HasEnded() const;
    // Ends the child and its group at once.
    void Kill();
    // Sends the child's group the end without waiting for it.
    void KillGroup();
    // The child's exit status; -1 when it did not exit by itself.
    int ExitCode() const;

private:
    QProcess process;
    bool killed = false;
};

// Ends the groups of every tool running now, without waiting: for a program
// that is ending before its runs can.
void KillRunningToolGroups();

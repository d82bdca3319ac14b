#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What one run of the encoder left for the verdict to judge.
struct EncoderRun
{
    QString toolPath;
    bool started = false;
    int exitCode = -1;              // -1 when the encoder did not end by itself
    bool passedOutputLimit = false; // ended for writing more than any encoder run does
    QByteArray output;              // standard output and error, merged, as the tool runner keeps it
    // The files as the encoder was given them: the one it writes (the partial
    // video) and the two it reads.
    QString writtenArgument;
    QStringList inputArguments;
    // The output file as the user named it, shown in place of the partial one.
    QString outputArgument;
};

// What reading the written file back found; not checked when the run had
// already failed or was cancelled.
struct VideoCheck
{
    bool checked = false;
    bool good = false;
    QString problem;
};

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The encoder's output cut into lines. Progress lines end in CR, everything
// else in LF; a report may follow a progress line on the same LF-terminated
// stretch.
QList<QByteArray> EncoderOutputLines(const QByteArray &output);

// The encoder's own report lines about its files. It prints them from the
// start of a line, naming the file as it was given; what it quotes from the
// files themselves (tags, titles) comes indented behind a key, so a song
// titled "x: Permission denied" never counts.

// The words of the reports below, for a runner that keeps only the lines
// holding them from a long output.
QList<QByteArray> EncoderReportWords();

// True when the encoder reported that it may not open one of fileArguments:
// "ARGUMENT: Permission denied".
bool ReportsPermissionDenied(const QByteArray &output, const QStringList &fileArguments);

// True when the encoder could not write the end of outputArgument or close it
// ("Error writing trailer of ARGUMENT: ...", "Error closing file ARGUMENT: ...").
// It still exits with status 0 then, with all packets but the last on disk.
bool ReportsUnfinishedOutput(const QByteArray &output, const QString &outputArgument);

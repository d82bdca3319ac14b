#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

// CPU seconds this process has used so far (its children not counted).
double CpuSeconds();
// CPU seconds of this process's children that have ended and been waited for.
double ChildCpuSeconds();

// The middle value; the upper middle one for an even count.
double Median(std::vector<double> values);

// Wall seconds of one run of the program with nothing of ours around it:
// spawned directly, input and output on the null device, waited for.
double BareRunSeconds(const QString &program, const QStringList &arguments);

// Runs the program to its end, output discarded; true when it exited by
// itself with status 0.
bool RunSucceeds(const QString &program, const QStringList &arguments);

// The rounds VIDORIA_BENCH_ROUNDS asks for, at least one; fallback when it
// is not set.
int BenchRounds(int fallback);

// Lets the events that are waiting now run, and those they post.
void Settle();

// Prints "name: value (goal <= goal)", with ", MISSED" inside the brackets
// when the value is over its goal, or "name: failed" when no figure came.
void PrintAgainstGoal(const char *name, double value, int decimals, double goal, bool ok = true);

// Counts the paints of the widgets it filters, so a figure is never printed
// for paints that did not happen.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

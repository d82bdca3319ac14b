/*
 * Measuring helpers shared by the benches: CPU and wall clocks, a median, a bare run of a program
 * to compare against, a paint counter and the printing of a figure against its goal. CPU time
 * comes from getrusage and wall time from QElapsedTimer. BareRunSeconds spawns with posix_spawn
 * and waitpid rather than QProcess.
 */
#include "bench/support/benchsupport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Seconds and microseconds are summed separately: 1 s 600000 µs of user time plus 0 s 500000
    // µs of system time gives 1 + 1.1 = 2.1.
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double ChildCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    // The vector is taken by value, so the caller's order is untouched; with four values, index 2
    // is the upper middle one.
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double BareRunSeconds(const QString &program, const QStringList &arguments)
{
    // The byte arrays stay alive in storage, so the char pointers put in argv remain valid through
    // the spawn.
    std::vector<QByteArray> storage;
    storage.push_back(program.toLocal8Bit());
    for (const QString &a : arguments)
        storage.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Input and output go to the null device, and stderr is made a copy of stdout, so the child
    // writes nothing to the terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    QElapsedTimer timer;
    // The timer starts after argv is built, so only the spawn and the wait are counted.
    timer.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    return timer.nsecsElapsed() / 1e9;
}

void PrintAgainstGoal(const char *name, double value, int decimals, double goal, bool ok)
{
    if (!ok)
        std::printf("%s: failed (goal <= %g, MISSED)\n", name, goal);
    else
        std::printf("%s: %.*f (goal <= %g%s)\n", name, decimals, value, goal, value > goal ? ", MISSED" : "");
    std::fflush(stdout);
}

bool PaintCounter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        ++paints;
    // Returns false so the paint still reaches the widget; the filter only counts it.
    return false;
}

bool RunSucceeds(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

int BenchRounds(int fallback)
{
    // An unset or unparsable variable reads as 0, which ?: turns into fallback; a negative value
    // is raised to 1.
    return qMax(1, qEnvironmentVariableIntValue("VIDORIA_BENCH_ROUNDS") ?: fallback);
}

void Settle()
{
    // Five passes, so events posted by the events of one pass are run in the next one.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// runner_cpu_ratio: CPU time of this process while the runner waits on a
//   tool that talks now and then for about 3 s, divided by the wall time.
// runner_overhead_ratio: a fixed 10 s encode through the runner against the
//   same command run bare, alternated, medians compared.
// startup_checks_ms: the driver's start-up command with a good settings file.
#include "appsettings.h"
#include "testsupport.h"
#include "toolrunner.h"
#include "toolsizes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <vector>

extern char **environ;

namespace {

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The same command with nothing of ours around it: spawn and wait.
double bareSeconds(const QString &program, const QStringList &arguments)
{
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
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    return timer.nsecsElapsed() / 1e9;
}

double runnerSeconds(const QString &program, const QStringList &arguments)
{
    QElapsedTimer timer;
    timer.start();
    QByteArray output;
    RunTool(arguments, &output, nullptr, program);
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;

    const QString talker = WriteScript(dir.path(), "talker.sh",
        "i=0; while [ $i -lt 30 ]; do printf 'frame=%d time=00:00:%02d.00\\r' $i $i; sleep 0.1; i=$((i+1)); done");
    QElapsedTimer wall;
    const double cpuBefore = cpuSeconds();
    wall.start();
    RunTool({}, nullptr, nullptr, talker);
    const double wallSeconds = wall.nsecsElapsed() / 1e9;
    out << "runner_cpu_ratio: " << QString::number((cpuSeconds() - cpuBefore) / wallSeconds, 'f', 4) << "\n";
    out.flush();

    const QString encoder = QStringLiteral(VIDORIA_ENCODER_PATH);
    const QStringList encode = {"-y", "-f", "lavfi", "-i", "testsrc=duration=10:size=640x360:rate=30",
                                "-c:v", "mpeg1video", "-f", "mpeg", dir.filePath("out.mpg")};
    std::vector<double> bare, runner;
    for (int i = 0; i < 3; ++i) {
        bare.push_back(bareSeconds(encoder, encode));
        runner.push_back(runnerSeconds(encoder, encode));
    }
    out << "runner_overhead_ratio: " << QString::number(median(runner) / median(bare), 'f', 3) << "\n";
    out.flush();

    const QString drive = qEnvironmentVariable("VIDORIA_DRIVE");
    if (!drive.isEmpty()) {
        IsolatedSettings settings;
        settings.writeGoodTools();
        std::vector<double> times;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer timer;
            timer.start();
            QProcess p;
            p.setStandardErrorFile(QProcess::nullDevice());
            p.start(drive, {"startup"});
            p.waitForFinished(-1);
            times.push_back(timer.nsecsElapsed() / 1e6);
        }
        out << "startup_checks_ms: " << QString::number(median(times), 'f', 1) << "\n";
    }
    return 0;
}

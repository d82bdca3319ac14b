// runner_cpu_ratio: CPU time of this process while the runner waits on a
//   tool that talks now and then for about 3 s, divided by the wall time.
// runner_overhead_ratio: a fixed 10 s encode through the runner against the
//   same command run bare, alternated, medians compared.
// startup_checks_ms: the driver's start-up command with a good settings file.
// runner_spew_growth_mb: how much this process's peak memory grows while the
//   runner keeps the output of a tool that prints progress lines without end
//   for 20 s, then is cancelled (it grew by gigabytes when all was kept).
#include "bench/support/benchsettings.h"
#include "bench/support/benchsetup.h"
#include "bench/support/benchsupport.h"
#include "core/appsettings.h"
#include "core/toolrunner.h"
#include "core/toolsizes.h"
#include "tests/support/testsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

double runnerSeconds(const QString &program, const QStringList &arguments)
{
    QElapsedTimer timer;
    timer.start();
    QByteArray output;
    RunTool(arguments, &output, nullptr, program);
    return timer.nsecsElapsed() / 1e9;
}

// The process's peak resident memory so far, in megabytes.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSetUp bench(argc, argv, BenchSetUp::Console);
    QTextStream out(stdout);
    QTemporaryDir dir;

    const QString talker = WriteScript(
        dir.path(), "talker.sh",
        "i=0; while [ $i -lt 30 ]; do printf 'frame=%d time=00:00:%02d.00\\r' $i $i; sleep 0.1; i=$((i+1)); done");
    QElapsedTimer wall;
    const double cpuBefore = CpuSeconds();
    wall.start();
    RunTool({}, nullptr, nullptr, talker);
    const double wallSeconds = wall.nsecsElapsed() / 1e9;
    out << "runner_cpu_ratio: " << QString::number((CpuSeconds() - cpuBefore) / wallSeconds, 'f', 4) << "\n";
    out.flush();

    const QString encoder = QStringLiteral(VIDORIA_ENCODER_PATH);
    const QStringList encode = {"-y",   "-f",         "lavfi", "-i",   "testsrc=duration=10:size=640x360:rate=30",
                                "-c:v", "mpeg1video", "-f",    "mpeg", dir.filePath("out.mpg")};
    std::vector<double> bare, runner;
    for (int i = 0; i < 3; ++i) {
        bare.push_back(BareRunSeconds(encoder, encode));
        runner.push_back(runnerSeconds(encoder, encode));
    }
    out << "runner_overhead_ratio: " << QString::number(Median(runner) / Median(bare), 'f', 3) << "\n";
    out.flush();

    const QString spewer = WriteScript(dir.path(), "spewer.sh",
                                       "exec yes \"$(printf 'frame=  9 size=0kB time=00:00:01.50 speed=3x\\r')\"");
    const double peakBefore = peakMegabytes();
    QTimer::singleShot(20000, [] { g_bCancelToolRun = 1; });
    QByteArray spewed;
    RunTool({}, &spewed, nullptr, spewer);
    out << "runner_spew_growth_mb: " << QString::number(peakMegabytes() - peakBefore, 'f', 1) << "\n";
    out.flush();

    const QString drive = qEnvironmentVariable("VIDORIA_DRIVE");
    if (!drive.isEmpty()) {
        BenchSettings settings;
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
        out << "startup_checks_ms: " << QString::number(Median(times), 'f', 1) << "\n";
    }
    return 0;
}

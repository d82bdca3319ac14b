// startup_to_window_ms: from the program's process start to its main window's
// first complete paint on a virtual X screen, median of runs.
// startup_ratio: that against the same for a bare Qt Widgets window of the
//   same size, the two started in turn, medians compared.
// startup_floor_ratio: that first paint against the floor the start-up order
//   allows, the slower of the bare window and the four canvas lines run side
//   by side from one start of a process (the window may not show before the
//   canvases are judged); the three started in turn, medians compared.
// startup_rss_mb: the program's resident memory once the window is up and
//   the font list is read, median of runs.
#include "bench/mainwindow/virtualscreen.h"
#include "bench/support/benchsettings.h"
#include "bench/support/benchsetup.h"
#include "bench/support/benchsupport.h"
#include "core/mediatables.h"
#include "core/picture/imagetoolarguments.h"
#include "core/toolsizes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 7;
constexpr int kRunTimeoutMs = 20000;

struct Start
{
    bool ok = false;
    double paintedMs = 0;
    QSize size;
    double rssMb = 0;
};

double residentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression rss(QStringLiteral("^VmRSS:\\s+(\\d+) kB"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = rss.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : 0;
}

// Runs the program until it has marked its first paint (and, when
// waitForReady, its finished start-up), then ends it.
Start startOnce(const QString &display, const QString &program, const QStringList &arguments, bool waitForReady)
{
    Start start;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("VIDORIA_MARK_STARTUP"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setReadChannel(QProcess::StandardError);
    static const QRegularExpression painted(QStringLiteral("^startup-mark: painted (\\d+)x(\\d+)"));
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    bool ready = !waitForReady;
    while (!(start.size.isValid() && ready) && timer.elapsed() < kRunTimeoutMs) {
        if (!process.canReadLine() && !process.waitForReadyRead(int(kRunTimeoutMs - timer.elapsed())))
            break;
        while (process.canReadLine()) {
            const QString line = QString::fromLocal8Bit(process.readLine()).trimmed();
            const QRegularExpressionMatch m = painted.match(line);
            if (m.hasMatch() && !start.size.isValid()) {
                start.paintedMs = timer.nsecsElapsed() / 1e6;
                start.size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
            } else if (line == QLatin1String("startup-mark: ready")) {
                ready = true;
            }
        }
    }
    start.ok = start.size.isValid() && ready;
    if (start.ok)
        start.rssMb = residentMb(process.processId());
    else
        QTextStream(stderr) << "bench_startup: " << program << " marked no start-up: " << process.readAllStandardError()
                            << "\n";
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(-1);
    }
    return start;
}

// The four canvas lines as the program's start runs them, for the canvas
// lines runner: the tool, then each run's arguments, parted by "--".
QStringList canvasLines(const QString &folder)
{
    QStringList arguments = {QStringLiteral(VIDORIA_IMAGE_TOOL_PATH)};
    for (int i = 0; i < kVideoSizePresetCount; ++i) {
        if (i > 0)
            arguments << QStringLiteral("--");
        const VideoSizePreset &preset = g_VideoSizePresets[i];
        arguments << BlankCanvasArguments(preset.width, preset.height, 0,
                                          folder + QStringLiteral("/VD_Blank_%1_.bmp").arg(i));
    }
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSetUp bench(argc, argv, BenchSetUp::Console);
    BenchSettings settings;
    const QString program = QStringLiteral(VIDORIA_PROGRAM_PATH);
    const QString bare = QStringLiteral(BARE_WINDOW_PATH);

    VirtualScreen screen;
    bool ok = screen.Start();
    // The first run warms the caches and tells the window's size.
    const Start first = ok ? startOnce(screen.Display(), program, {}, true) : Start();
    ok = ok && first.ok;
    const QStringList bareArguments = {QString::number(first.size.width()), QString::number(first.size.height())};
    ok = ok && startOnce(screen.Display(), bare, bareArguments, false).ok;
    QTemporaryDir canvasFolder;
    const QStringList canvases = canvasLines(canvasFolder.path());
    ok = ok && RunSucceeds(QStringLiteral(CANVAS_LINES_PATH), canvases);
    std::vector<double> ours, theirs, lines, rss;
    for (int i = 0; ok && i < kRounds; ++i) {
        const Start s = startOnce(screen.Display(), program, {}, true);
        const Start b = startOnce(screen.Display(), bare, bareArguments, false);
        const double linesMs = BareRunSeconds(QStringLiteral(CANVAS_LINES_PATH), canvases) * 1000;
        ok = s.ok && b.ok;
        ours.push_back(s.paintedMs);
        theirs.push_back(b.paintedMs);
        lines.push_back(linesMs);
        rss.push_back(s.rssMb);
    }
    const double floorMs = std::max(Median(theirs), Median(lines));
    if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
        QTextStream(stderr) << "window " << first.size.width() << "x" << first.size.height() << ", bare window "
                            << Median(theirs) << " ms, canvas lines " << Median(lines) << " ms\n";
    PrintAgainstGoal("startup_ratio", ok ? Median(ours) / Median(theirs) : 0, 3, 1.5, ok);
    PrintAgainstGoal("startup_floor_ratio", ok ? Median(ours) / floorMs : 0, 3, 1.7, ok);
    std::printf(ok ? "startup_to_window_ms: %.1f\n" : "startup_to_window_ms: failed\n", Median(ours));
    PrintAgainstGoal("startup_rss_mb", Median(rss), 1, 60, ok);
    return ok ? 0 : 1;
}

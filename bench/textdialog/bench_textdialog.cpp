// The text dialog over the main window, in-process, offscreen, with the real tools:
// caption_preview_ms_640x360, caption_preview_ms_1280x720: from the release of
//   a key in the text edit to the picture box painted with the new caption,
//   median; caption_preview_ratio_640x360: that against the bare image tool
//   run of the same caption, medians compared.
// typing_previews: the image tool runs started while 20 characters are typed
//   at 10 a second; typing_previews_in_flight: the most running at once;
//   typing_previews_last_text: 1 when the last preview shows the last text.
// timer_check_cpu_ratio: CPU time over wall time of the open dialog while
//   nothing changes.
#include "bench/support/benchsettings.h"
#include "bench/support/benchsetup.h"
#include "bench/support/benchsupport.h"
#include "controls/cpictureboxexs.h"
#include "core/appsettings.h"
#include "core/fontlist.h"
#include "core/picture/captionfont.h"
#include "core/picture/imagetoolarguments.h"
#include "platform/widgets/dialogtemplate.h"
#include "platform/widgets/windowtext.h"
#include "resources/resourceids.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/textdialog/textdialogfixtures.h"
#include "ui/cvidoriatextdlg.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

constexpr int kPaintWaitMs = 10000;

// The image tools this process is running now, by process id.
QSet<qint64> runningImageTools()
{
    QSet<qint64> found;
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile children(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &pid : children.readAll().split(' ')) {
            if (pid.trimmed().isEmpty())
                continue;
            QFile comm(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(pid.trimmed())));
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("convert"))
                found.insert(pid.trimmed().toLongLong());
        }
    }
    return found;
}

struct PreviewFigures
{
    double ours = -1;
    double bare = -1;
};

// A key typed into the text edit, rounds times: the median from its release
// to the box's paint, and the median of the bare tool drawing the same caption.
PreviewFigures measurePreviews(CountingWindow &window, CVidoriaTextDlg &dialog, PaintCounter &paints,
                               const QString &folder)
{
    QWidget *text = GetDlgItem(&dialog, IDC_TEXT_EDIT);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    std::vector<double> ours, bare;
    for (int i = 0; i < 12; ++i) {
        const char key = char('a' + i % 26);
        QTest::keyPress(text, key);
        const int before = paints.paints;
        QElapsedTimer timer;
        timer.start();
        QTest::keyRelease(text, key);
        if (!QTest::qWaitFor([&] { return paints.paints > before; }, kPaintWaitMs))
            return {};
        const double ms = timer.nsecsElapsed() / 1e6;
        Settle();

        const TextOverlaySettings &caption = *dialog.GetWorkingSettings();
        if (GetWindowText(text) != caption.text)
            return {};
        const QString input = TargetVideoSizePreset().canvasPath;
        const QStringList args = TextOverlayArguments(input, caption, QDir(folder).filePath(QStringLiteral("bare.bmp")),
                                                      CaptionFontArgument(caption.font, caption.text));
        const double run = BareRunSeconds(g_strImageToolPath, args) * 1000;
        // The first round only warms the caches for both.
        if (i > 0) {
            ours.push_back(ms);
            bare.push_back(run);
        }
    }
    (void)window;
    return {Median(ours), Median(bare)};
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSetUp bench(argc, argv, BenchSetUp::Windows);
    BenchSettings settings;
    QTemporaryDir dir;

    CountingWindow window;
    if (!ReadStartupSettings() || !MainWindowUp(window)) {
        QTextStream(stderr) << "bench_textdialog: the window did not start\n";
        return 1;
    }
    MainWindowProbe(window).TextSettings().font = FontNamed(QStringLiteral("DejaVu-Sans"));
    int x = -1, y = -1;
    CVidoriaTextDlg dialog(&x, &y, &MainWindowProbe(window).TextSettings(), &window);
    bool up = dialog.Create();
    dialog.setModal(true);
    dialog.show();
    dialog.activateWindow();
    up = up && QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; });
    if (!up) {
        QTextStream(stderr) << "bench_textdialog: the text dialog did not open\n";
        return 1;
    }
    PaintCounter boxPaints;
    MainWindowProbe(window).PictureBox()->installEventFilter(&boxPaints);

    // caption_preview_ms at two sizes, and the ratio at the smaller.
    const struct
    {
        int sizeIndex;
        const char *name;
    } sizes[] = {{2, "caption_preview_ms_640x360"}, {0, "caption_preview_ms_1280x720"}};
    for (const auto &size : sizes) {
        g_nTargetVideoSize = size.sizeIndex;
        Settle();
        const PreviewFigures figures = measurePreviews(window, dialog, boxPaints, dir.path());
        const bool ok = figures.ours > 0 && settings.messages.shown.isEmpty();
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::fprintf(stderr, "%s: preview %.1f ms, bare %.1f ms\n", size.name, figures.ours, figures.bare);
        if (size.sizeIndex == 2) {
            PrintAgainstGoal(size.name, figures.ours, 1, 150, ok);
            PrintAgainstGoal("caption_preview_ratio_640x360", ok ? figures.ours / figures.bare : 0, 3, 1.10, ok);
        } else {
            std::printf(ok ? "%s: %.1f\n" : "%s: failed\n", size.name, figures.ours);
        }
    }
    g_nTargetVideoSize = 2;
    Settle();

    // typing_previews
    {
        QWidget *text = GetDlgItem(&dialog, IDC_TEXT_EDIT);
        text->setFocus();
        SetWindowText(text, QStringLiteral("Typed: "));
        QTest::qWait(500);
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QSet<qint64> seen;
        int inFlight = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const QSet<qint64> now = runningImageTools();
            inFlight = qMax(inFlight, int(now.size()));
            seen.unite(now);
        });
        watch.start(1);
        int typed = 0;
        QTimer typist;
        QObject::connect(&typist, &QTimer::timeout, [&] {
            if (typed == 20) {
                typist.stop();
                return;
            }
            QTest::keyClick(text, char('a' + typed % 26));
            ++typed;
        });
        typist.start(100);
        const bool typedAll = QTest::qWaitFor([&] { return typed == 20 && !typist.isActive(); }, 20000);
        // The timer asks again for what a busy window turned away.
        const bool caughtUp = QTest::qWaitFor(
            [&] {
                return dialog.GetWorkingSettings()->text == GetWindowText(text)
                    && MainWindowProbe(window).TextPreviewBusy() == 0;
            },
            5000);
        QTest::qWait(300);
        watch.stop();
        const bool lastShown = typedAll && caughtUp
            && MainWindowProbe(window).Road().Picture().GetDisplayState() == DisplayState::DISPLAY_WITH_TEXT
            && GetWindowText(text).endsWith(QLatin1String("t")) && settings.messages.shown.isEmpty();
        std::printf("typing_previews: %d\n", int(seen.size()));
        PrintAgainstGoal("typing_previews_in_flight", inFlight, 0, 1, !seen.isEmpty());
        std::printf("typing_previews_last_text: %d\n", lastShown ? 1 : 0);
    }

    // timer_check_cpu_ratio: the open dialog's share beyond the window's own.
    {
        const auto cpuShare = [] {
            QTest::qWait(500);
            QElapsedTimer wall;
            wall.start();
            const double cpu = CpuSeconds();
            QTest::qWait(5000);
            return (CpuSeconds() - cpu) / (wall.nsecsElapsed() / 1e9);
        };
        // The focus where the dialog puts it when it opens, so no caret blinks.
        GetDlgItem(&dialog, IDC_TEXT_FONT)->setFocus();
        const int requests = window.requests;
        const double open = cpuShare();
        const bool quiet = window.requests == requests;
        // Closed, its timer stopped.
        dialog.reject();
        const double closed = cpuShare();
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::fprintf(stderr, "cpu share: dialog open %.4f, window alone %.4f\n", open, closed);
        PrintAgainstGoal("timer_check_cpu_ratio", qMax(0.0, open - closed), 4, 0.005, quiet);
    }
    return 0;
}

// The main window in-process, offscreen, with the real tools:
// layout_paint_ms: one layout plus one full repaint at 1280x800, median of many.
// drag_preview_ms: a 24-megapixel JPEG dragged in until the picture box has
//   painted it, median; drag_preview_box_mb: what the box then holds.
// drop_to_fitted_ms: that JPEG dropped until the box has painted its fitted
//   copy, median; drop_fit_ratio: that against the bare image tool run of the
//   same fit, the two in turn, medians compared.
#include "bench/support/benchsettings.h"
#include "bench/support/benchsetup.h"
#include "bench/support/benchsupport.h"
#include "controls/cpictureboxexs.h"
#include "core/appsettings.h"
#include "core/picture/imagetoolarguments.h"
#include "core/picture/picturekind.h"
#include "core/toolsizes.h"
#include "tests/support/mainwindowprobe.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTest>
#include <QTextStream>
#include <QUrl>

#include <functional>
#include <vector>

namespace {

const QString kTool = QStringLiteral(VIDORIA_IMAGE_TOOL_PATH);
constexpr int kPaintWaitMs = 10000;

// Sends the drag of path (entering, then dropping or leaving) as the desktop does.
void sendDrag(QWidget *window, const QString &path, QEvent::Type type)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    if (type == QEvent::DragEnter) {
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
    } else if (type == QEvent::Drop) {
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &drop);
    } else {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
    }
}

// Milliseconds from the start of send to the box's next paint after it;
// negative when the box was not painted.
double msToPainted(PaintCounter &counter, const std::function<void()> &send)
{
    QElapsedTimer timer;
    timer.start();
    send();
    const int before = counter.paints;
    if (!QTest::qWaitFor([&] { return counter.paints > before; }, kPaintWaitMs))
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

bool allPainted(const std::vector<double> &ms)
{
    for (double m : ms)
        if (m < 0)
            return false;
    return !ms.empty();
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSetUp bench(argc, argv, BenchSetUp::Windows);
    BenchSettings settings;
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo 24mp.jpg"));
    bool made = ReadStartupSettings()
        && RunSucceeds(kTool, {"-size", "6000x4000", "gradient:#c04020-#2040c0", "-quality", "90", photo});

    CVidoriaDlg window;
    made = made && MainWindowUp(window);
    if (!made) {
        QTextStream(stderr) << "bench_mainwindow: the window did not start\n";
        return 1;
    }
    CPictureBoxExs *box = MainWindowProbe(window).PictureBox();

    // layout_paint_ms
    {
        window.resize(1280, 800);
        Settle();
        PaintCounter counter;
        window.installEventFilter(&counter);
        std::vector<double> ms;
        for (int i = 0; i < 300; ++i) {
            QElapsedTimer timer;
            timer.start();
            window.OnSizing(0, nullptr);
            window.repaint();
            ms.push_back(timer.nsecsElapsed() / 1e6);
        }
        window.removeEventFilter(&counter);
        PrintAgainstGoal("layout_paint_ms", Median(ms), 3, 4, counter.paints >= int(ms.size()));
        Settle();
    }

    PaintCounter boxPaints;
    box->installEventFilter(&boxPaints);

    // drag_preview_ms, drag_preview_box_mb
    {
        std::vector<double> ms;
        double boxMb = 0;
        for (int i = 0; i < 7; ++i) {
            ms.push_back(msToPainted(boxPaints, [&] { sendDrag(&window, photo, QEvent::DragEnter); }));
            boxMb = box->HeldBytes() / double(1 << 20);
            sendDrag(&window, photo, QEvent::DragLeave);
            Settle();
        }
        const bool ok = allPainted(ms) && window.DragPreviewState() == PreviewState::PREVIEW_PICTURE;
        PrintAgainstGoal("drag_preview_ms", Median(ms), 1, 120, ok);
        std::printf(ok ? "drag_preview_box_mb: %.2f\n" : "drag_preview_box_mb: failed\n", boxMb);
    }

    // drop_to_fitted_ms, drop_fit_ratio
    {
        const VideoSizePreset &preset = TargetVideoSizePreset();
        const QStringList fit = FittedPictureArguments(
            PictureCoderOf(photo, {preset.width, preset.height}), photo, preset.width, preset.height,
            BackgroundColorRgb(), dir.filePath(QStringLiteral("bare.bmp")), StandardColourProfile());
        std::vector<double> ours, bare;
        bool ok = true;
        for (int i = 0; i < 11; ++i) {
            sendDrag(&window, photo, QEvent::DragEnter);
            Settle();
            const double drop = msToPainted(boxPaints, [&] { sendDrag(&window, photo, QEvent::Drop); });
            QElapsedTimer timer;
            timer.start();
            ok = RunSucceeds(kTool, fit) && ok;
            const double run = timer.nsecsElapsed() / 1e6;
            // The first round only warms the caches for both.
            if (i > 0) {
                ours.push_back(drop);
                bare.push_back(run);
            }
            Settle();
        }
        ok = ok && allPainted(ours) && settings.messages.shown.isEmpty()
            && MainWindowProbe(window).Road().Picture().GetDisplayPicture() != preset.canvasPath;
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::fprintf(stderr, "drop %.1f ms, bare fit %.1f ms\n", Median(ours), Median(bare));
        std::printf(ok ? "drop_to_fitted_ms: %.1f\n" : "drop_to_fitted_ms: failed\n", Median(ours));
        PrintAgainstGoal("drop_fit_ratio", ok ? Median(ours) / Median(bare) : 0, 3, 1.05, ok);
    }
    return 0;
}

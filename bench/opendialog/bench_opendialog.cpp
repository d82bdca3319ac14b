// The open dialog of the main window in-process, offscreen, with the real tools:
// open_dialog_ms: from the click on the picture browse button to the dialog
//   on screen with the 2,000 files of its folder in its list and the list
//   painted, median of several openings.
// selection_preview_ms: from a click on a 24-megapixel JPEG in the dialog's
//   list to the picture box painted with it, two such pictures in turn, median.
#include "bench/support/benchsettings.h"
#include "bench/support/benchsetup.h"
#include "bench/support/benchsupport.h"
#include "controls/cpictureboxexs.h"
#include "core/appsettings.h"
#include "core/toolsizes.h"
#include "resources/resourceids.h"
#include "tests/opendialog/opendialogdriver.h"
#include "tests/support/mainwindowprobe.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QString kTool = QStringLiteral(VIDORIA_IMAGE_TOOL_PATH);
constexpr int kFolderFiles = 2000;
constexpr int kWaitMs = 10000;

// Milliseconds of timer when done first holds, handling events as they
// come; negative when it never does.
double msUntil(const QElapsedTimer &timer, const std::function<bool()> &done)
{
    // Wakes the wait now and then, so a condition without an event of its own is seen.
    QTimer tick;
    tick.start(1);
    while (!done()) {
        if (timer.elapsed() > kWaitMs)
            return -1;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return timer.nsecsElapsed() / 1e6;
}

bool allMeasured(const std::vector<double> &ms)
{
    for (double m : ms)
        if (m < 0)
            return false;
    return !ms.empty();
}

// A folder of count small pictures, copies of one.
bool makeFolder(const QString &folder, int count)
{
    const QString first = QDir(folder).filePath(QStringLiteral("photo 0000.jpg"));
    if (!QDir().mkpath(folder) || !RunSucceeds(kTool, {"-size", "64x48", "xc:#808080", first}))
        return false;
    for (int i = 1; i < count; ++i)
        if (!QFile::copy(first, QDir(folder).filePath(QStringLiteral("photo %1.jpg").arg(i, 4, 10, QLatin1Char('0')))))
            return false;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSetUp bench(argc, argv, BenchSetUp::Windows);
    BenchSettings settings;
    QTemporaryDir dir;
    const QString many = dir.filePath(QStringLiteral("many"));
    const QString large = dir.filePath(QStringLiteral("large"));
    const QStringList photos = {QDir(large).filePath(QStringLiteral("photo a.jpg")),
                                QDir(large).filePath(QStringLiteral("photo b.jpg"))};
    bool made = makeFolder(many, kFolderFiles) && QDir().mkpath(large)
        && RunSucceeds(kTool, {"-size", "6000x4000", "gradient:#c04020-#2040c0", "-quality", "90", photos[0]})
        && RunSucceeds(kTool, {"-size", "6000x4000", "gradient:#20c040-#c02040", "-quality", "90", photos[1]});
    settings.isolated.write(QStringLiteral("PictureFilePath"), many);
    made = made && ReadStartupSettings();

    CVidoriaDlg window;
    made = made && MainWindowUp(window);
    if (!made) {
        QTextStream(stderr) << "bench_opendialog: the window did not start\n";
        return 1;
    }

    // open_dialog_ms
    {
        std::vector<double> ms;
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer timer;
            timer.start();
            double shown = -1;
            const bool opened = InOpenDialog(window, IDC_BROWSE_PICTURE, [&](QFileDialog *dialog) {
                QAbstractItemView *view = ShownList(dialog);
                if (!view)
                    return;
                PaintCounter paints;
                view->viewport()->installEventFilter(&paints);
                int paintsBefore = 0;
                int rows = 0;
                shown = msUntil(timer, [&] {
                    // The list paints as the rows come; the one after the last row counts.
                    const int now = view->model()->rowCount(view->rootIndex());
                    if (now != rows) {
                        rows = now;
                        paintsBefore = paints.paints;
                    }
                    return rows >= kFolderFiles && paints.paints > paintsBefore;
                });
                view->viewport()->removeEventFilter(&paints);
            });
            ms.push_back(opened ? shown : -1);
        }
        PrintAgainstGoal("open_dialog_ms", Median(ms), 1, 250, allMeasured(ms));
    }

    // selection_preview_ms
    {
        settings.isolated.write(QStringLiteral("PictureFilePath"), large);
        CPictureBoxExs *box = MainWindowProbe(window).PictureBox();
        PaintCounter boxPaints;
        box->installEventFilter(&boxPaints);
        std::vector<double> ms;
        bool previewed = true;
        InOpenDialog(window, IDC_BROWSE_PICTURE, [&](QFileDialog *dialog) {
            if (ListedNames(dialog, int(photos.size())).size() < photos.size())
                return;
            for (int i = 0; i < 9; ++i) {
                const QString name = QFileInfo(photos[i % 2]).fileName();
                QElapsedTimer timer;
                timer.start();
                const int before = boxPaints.paints;
                if (!ClickEntry(dialog, name)) {
                    ms.push_back(-1);
                    continue;
                }
                ms.push_back(msUntil(timer, [&] { return boxPaints.paints > before; }));
                previewed = previewed && window.DragPreviewState() == PreviewState::PREVIEW_PICTURE
                    && MainWindowProbe(window).PictureBox()->accessibleDescription().endsWith(name);
            }
        });
        box->removeEventFilter(&boxPaints);
        PrintAgainstGoal("selection_preview_ms", Median(ms), 1, 120,
                         allMeasured(ms) && previewed && settings.messages.shown.isEmpty());
    }
    return 0;
}

// create_overhead_ratio_mpg: the create request on the real main window,
//   from the click on Create until the completion dialog shows (the checks,
//   the progress window with its job, the video read back and put in place,
//   the end text's pause, the clipboard), divided by the bare encoder run of
//   the same argument list on the same files; runs alternated, medians
//   compared. A 3-minute song at 720p, so that the end text's half-second
//   pause is a small part of the whole.
// create_overhead_ratio_webm: the same for WebM, whose encoder is slower per
//   frame: a 30-second song.
// create_seconds_mpg, bare_seconds_mpg (and _webm): the two medians.
#include "bench/support/benchsettings.h"
#include "bench/support/benchsetup.h"
#include "bench/support/benchsupport.h"
#include "core/appsettings.h"
#include "core/encoding/encoderarguments.h"
#include "core/mediatables.h"
#include "core/toolsizes.h"
#include "platform/messagebox.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/mainwindowsupport.h"
#include "tests/support/testsupport.h"
#include "ui/cvidoriavidoreelcompletedlg.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

constexpr double kGoal = 1.03;

// Stops the clock as the completion dialog shows, then closes it.
class CompletionClock : public QObject
{
public:
    QElapsedTimer clock;
    double seconds = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *complete = qobject_cast<CVidoriaVidoreelCompleteDlg *>(watched);
        if (!complete || event->type() != QEvent::Show)
            return false;
        seconds = clock.nsecsElapsed() / 1e9;
        QTimer::singleShot(0, complete,
                           [complete] { qobject_cast<QPushButton *>(GetDlgItem(complete, IDCANCEL))->click(); });
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    BenchSetUp bench(argc, argv, BenchSetUp::Windows);
    BenchSettings settings;
    QTemporaryDir dir;
    // Each round of the two formats takes over two minutes.
    const int rounds = BenchRounds(5);

    const QString picture = MakeSourcePicture(dir.path(), "still.jpg", 1920, 1080);
    const QString songs[] = {MakeAudio(dir.path(), "three-minutes.mp3", 180.0),
                             MakeAudio(dir.path(), "half-minute.mp3", 30.0)};
    if (!ReadStartupSettings() || picture.isEmpty() || songs[0].isEmpty() || songs[1].isEmpty()) {
        PrintAgainstGoal("create_overhead_ratio_mpg", 0, 3, kGoal, false);
        PrintAgainstGoal("create_overhead_ratio_webm", 0, 3, kGoal, false);
        return 1;
    }
    g_nTargetVideoSize = 0;
    CVidoriaDlg window;
    const bool up = MainWindowOnScreen(window);
    if (up)
        DropFiles(&window, {picture});
    CompletionClock clock;
    QCoreApplication::instance()->installEventFilter(&clock);
    QWidget *create = GetDlgItem(&window, IDC_CREATE);
    const VideoSizePreset &preset = TargetVideoSizePreset();

    int status = 0;
    const QString extensions[] = {QStringLiteral("mpg"), QStringLiteral("webm")};
    for (int format = 0; format < 2; ++format) {
        const QString &extension = extensions[format];
        const QString &audio = songs[format];
        if (up)
            DropFiles(&window, {audio});
        const QString own = dir.filePath("own." + extension);
        const QString plain = dir.filePath("plain." + extension);
        const QStringList bareArguments = BuildEncoderArguments(
            MainWindowProbe(window).Road().Picture().GetDisplayPicture(), audio, preset.width, preset.height, plain);
        MainWindowProbe(window).PathEdit()->setText(own);
        std::vector<double> bare, created;
        bool ok = up && MainWindowProbe(window).Road().AudioPath() == audio && create->isEnabled();
        for (int i = 0; ok && i < rounds; ++i) {
            bare.push_back(BareRunSeconds(g_strEncoderPath, bareArguments));
            // A new file each round, so no question stands in the way.
            QFile::remove(own);
            clock.seconds = -1;
            clock.clock.start();
            QTest::mouseClick(create, Qt::LeftButton);
            ok = clock.seconds > 0 && settings.messages.shown.isEmpty() && QFile::exists(own);
            created.push_back(clock.seconds);
        }
        const QByteArray name = "create_overhead_ratio_" + extension.toLatin1();
        PrintAgainstGoal(name.constData(), ok ? Median(created) / Median(bare) : 0, 3, kGoal, ok);
        if (ok)
            std::printf("create_seconds_%s: %.2f\nbare_seconds_%s: %.2f\n", qPrintable(extension), Median(created),
                        qPrintable(extension), Median(bare));
        if (!ok)
            status = 1;
    }
    return status;
}

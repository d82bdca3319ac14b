// fit_ratio: the fitted copy of a 24-megapixel JPEG at 1280x720 through
// MakeFittedPicture, against the same argument list run bare.
// picture_change_ratio: SetPicture with the caption on (two runs and the
// picture box load) against the two runs bare.
// Runs alternate, so both sides see the same machine; each side's median counts.
// large_photo_fit_ms, long_gif_fit_ms: MakeFittedPicture at 1280x720 of a
// 16000x9000 JPEG and of a 1000-frame 800x600 GIF, median of three;
// large_picture_fit_peak_mb: the most memory any image tool run took for them.
// long_caption_ms: 10,000 characters on 1,000 lines drawn with the default
// settings (font missing here, shadow on) onto the 1280x720 canvas.
#include "bench/support/benchsetup.h"
#include "bench/support/benchsupport.h"
#include "controls/cpicturebox.h"
#include "core/appsettings.h"
#include "core/picture/blankcanvases.h"
#include "core/picture/fittedpicture.h"
#include "core/picture/imagetoolarguments.h"
#include "core/picture/picturekind.h"
#include "core/picture/picturepreparer.h"
#include "core/picture/textoverlaysettings.h"
#include "core/toolsizes.h"
#include "tests/picture/picturefixtures.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace {

const QString kTool = QStringLiteral(VIDORIA_IMAGE_TOOL_PATH);

bool bare(const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(kTool, args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

double msOf(const std::function<bool()> &run, bool *ok)
{
    QElapsedTimer t;
    t.start();
    if (!run())
        *ok = false;
    return double(t.nsecsElapsed()) / 1e6;
}

// Median of ours divided by median of bare, over rounds that alternate.
double ratio(int rounds, const std::function<bool()> &ours, const std::function<bool()> &theirs, bool *ok)
{
    std::vector<double> a;
    std::vector<double> b;
    ours();
    theirs(); // warm the caches for both
    for (int i = 0; i < rounds; ++i) {
        a.push_back(msOf(ours, ok));
        b.push_back(msOf(theirs, ok));
    }
    if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
        std::fprintf(stderr, "ours %.1f ms, bare %.1f ms\n", Median(a), Median(b));
    return Median(a) / Median(b);
}

void print(const char *name, double value, bool ok)
{
    if (ok)
        std::printf("%s: %.3f\n", name, value);
    else
        std::printf("%s: failed\n", name);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSetUp bench(argc, argv, BenchSetUp::Windows);
    QTemporaryDir dir;
    g_strImageToolPath = kTool;
    g_nDefaultBackgroundColor = 0x202020;

    // Run first, so the peak of the children's memory is theirs.
    {
        g_nTargetVideoSize = 0;
        const QString photo = dir.filePath(QStringLiteral("panorama.jpg"));
        const QString gif = dir.filePath(QStringLiteral("long.gif"));
        const QString out = dir.filePath(QStringLiteral("large.bmp"));
        const bool made = WriteLargeJpeg(photo, 16000, 9000) && WriteLongGif(gif, 1000, QSize(800, 600));
        for (const auto &[name, source] : {std::pair{"large_photo_fit_ms", photo}, std::pair{"long_gif_fit_ms", gif}}) {
            bool ok = made;
            std::vector<double> ms;
            for (int i = 0; i < 3; ++i)
                ms.push_back(msOf(
                    [&] {
                        return MakeFittedPicture(nullptr, source, out, TargetVideoSizePreset(), BackgroundColorRgb())
                            == 1;
                    },
                    &ok));
            print(name, Median(ms), ok);
        }
        struct rusage usage;
        getrusage(RUSAGE_CHILDREN, &usage);
        print("large_picture_fit_peak_mb", double(usage.ru_maxrss) / 1024.0, made);
    }

    // long_caption_ms
    {
        g_nTargetVideoSize = 0;
        bool ok = CreateBlankCanvases(nullptr);
        TextOverlaySettings caption; // the default font and shadow
        caption.enabled = 1;
        QStringList lines;
        for (int i = 0; i < 1000; ++i)
            lines << QStringLiteral("Line %1 ..").arg(i, 3, 10, QLatin1Char('0'));
        caption.text = lines.join(QStringLiteral("\r\n"));
        PicturePreparer preparer;
        std::vector<double> ms;
        for (int i = 0; i < 3; ++i)
            ms.push_back(
                msOf([&] { return preparer.RenderTextOverlay(nullptr, preparer.GetTextPath(), &caption) == 1; }, &ok));
        print("long_caption_ms", Median(ms), ok && caption.text.size() >= 10000);
        DeleteBlankCanvases();
    }

    // fit_ratio
    {
        g_nTargetVideoSize = 0;
        const QString photo = dir.filePath(QStringLiteral("photo24mp.jpg"));
        bool ok = bare({"-size", "6000x4000", "gradient:#c04020-#2040c0", "-quality", "90", photo});
        const QString ours = dir.filePath(QStringLiteral("ours.bmp"));
        const QString theirs = dir.filePath(QStringLiteral("theirs.bmp"));
        const QStringList args = FittedPictureArguments(PictureCoderOf(photo, {1280, 720}), photo, 1280, 720,
                                                        g_nDefaultBackgroundColor, theirs, StandardColourProfile());
        const double r = ratio(
            5,
            [&] { return MakeFittedPicture(nullptr, photo, ours, TargetVideoSizePreset(), BackgroundColorRgb()) == 1; },
            [&] { return bare(args); }, &ok);
        print("fit_ratio", r, ok);
    }

    // picture_change_ratio
    {
        g_nTargetVideoSize = 2;
        const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
        bool ok = bare({"-size", "1920x1080", "gradient:#c04020-#2040c0", "-quality", "90", photo})
            && CreateBlankCanvases(nullptr);
        TextOverlaySettings caption;
        caption.enabled = 1;
        caption.font = QStringLiteral("DejaVu-Sans-Bold");
        PicturePreparer preparer;
        CPictureBox box;
        box.SetDrawMode(CPictureBox::DRAW_FIT);
        const QString fitted = dir.filePath(QStringLiteral("fitted.bmp"));
        const QString text = dir.filePath(QStringLiteral("text.bmp"));
        const QStringList fitArgs = FittedPictureArguments(PictureCoderOf(photo, {640, 360}), photo, 640, 360,
                                                           g_nDefaultBackgroundColor, fitted, StandardColourProfile());
        const QStringList textArgs = TextOverlayArguments(fitted, caption, text);
        const double r = ratio(
            7, [&] { return preparer.SetPicture(nullptr, &box, photo, &caption) == 1; },
            [&] { return bare(fitArgs) && bare(textArgs); }, &ok);
        print("picture_change_ratio", r, ok);
        DeleteBlankCanvases();
    }
    return 0;
}

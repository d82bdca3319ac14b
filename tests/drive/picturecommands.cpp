// fit, caption and canvases: the picture preparation of the main window, run
// headless. Working files stay until the driver ends (with --keep, after it).
#include "tests/drive/picturecommands.h"

#include "controls/cpicturebox.h"
#include "core/appsettings.h"
#include "core/mediatables.h"
#include "core/picture/blankcanvases.h"
#include "core/picture/picturefile.h"
#include "core/picture/picturepreparer.h"
#include "core/picture/textoverlaysettings.h"
#include "core/toolsizes.h"
#include "platform/tempfiles.h"
#include "tests/drive/drivecommands.h"
#include "tests/drive/encodecommands.h"

#include <memory>

namespace {

// keep takes no value, so DrivePositional must not skip the argument that follows --keep.
const QStringList kFlags{QStringLiteral("keep")};

void finish(const QStringList &args, std::unique_ptr<PicturePreparer> preparer)
{
    // With --keep the preparer is released without being destroyed and the registered temp files
    // are forgotten, so the working files outlive the driver.
    if (DriveFlag(args, QStringLiteral("keep"))) {
        preparer.release(); // its destructor would delete the working files
        ForgetRegisteredTempFiles();
        return;
    }
    // The preparer is destroyed first, deleting its working files, and then the blank canvases are
    // deleted.
    preparer.reset();
    DeleteBlankCanvases();
}

int preparePicture(const QStringList &args, const TextOverlaySettings *settings)
{
    const QStringList positional = DrivePositional(args, kFlags);
    // Two positionals, source and size index; DrivePictureSetUp checks the index at position 1.
    if (positional.size() != 2 || !DrivePictureSetUp(args, positional, 1))
        return -1;
    auto preparer = std::make_unique<PicturePreparer>();
    CPictureBox box;
    // The box is never shown; it only goes to SetPicture, in fit mode.
    box.SetDrawMode(CPictureBox::DRAW_FIT);
    // The canvases are made before the picture, and a failure of either prints "picture: none" and
    // still exits 0.
    if (CreateBlankCanvases(nullptr) && preparer->SetPicture(nullptr, &box, positional[0], settings)) {
        DrivePrintPicture(preparer->GetDisplayPicture());
    } else {
        DrivePrint(QStringLiteral("picture: none"));
    }
    finish(args, std::move(preparer));
    return 0;
}

} // namespace

bool DrivePictureSetUp(const QStringList &args, const QStringList &positional, int sizeIndexAt)
{
    StartPictureReading();
    // The tool of the settings file when set, else the one the build found.
    if (g_strImageToolPath.isEmpty() || g_strImageToolPath.startsWith(u'x'))
        g_strImageToolPath = QStringLiteral(VIDORIA_IMAGE_TOOL_PATH);
    // A negative sizeIndexAt, as the canvases command passes, leaves the target size untouched.
    if (sizeIndexAt >= 0) {
        bool ok = false;
        // value() gives an empty string past the end of the list, which fails toInt.
        const int index = positional.value(sizeIndexAt).toInt(&ok);
        if (!ok || index < 0 || index >= kVideoSizePresetCount)
            return false;
        g_nTargetVideoSize = index;
    }
    const QString background = DriveOption(args, QStringLiteral("background"));
    // A bad --background fails the setup, and DriveParseRgb then leaves the default background
    // colour untouched.
    return background.isEmpty() || DriveParseRgb(background, &g_nDefaultBackgroundColor);
}

void DrivePrintPicture(const QString &path)
{
    DrivePrint(QStringLiteral("picture: %1 %2").arg(path, DrivePictureSize(path)));
}

static DriveCommandRegistration fit("fit", "fit SRC SIZEINDEX [--background RRGGBB] [--keep]",
                                    [](const QStringList &args) { return preparePicture(args, nullptr); });

static DriveCommandRegistration
    caption("caption",
            "caption SRC SIZEINDEX --text TEXT [--font F] [--size N] [--color RRGGBB] [--x N] [--y N] "
            "[--placement 0-8] [--shadow 0|1] [--shadow-color RRGGBB] [--shadow-dx N] [--shadow-dy N] "
            "[--background RRGGBB] [--keep]",
            [](const QStringList &args) {
                // --text is required here, while make treats it as optional.
                if (!args.contains(QStringLiteral("--text")))
                    return -1;
                TextOverlaySettings s;
                if (!DriveCaptionOptions(args, &s))
                    return -1;
                return preparePicture(args, &s);
            });

static DriveCommandRegistration
    canvases("canvases", "canvases [--background RRGGBB] [--keep]", [](const QStringList &args) {
        if (!DrivePictureSetUp(args, DrivePositional(args, kFlags), -1))
            return -1;
        if (CreateBlankCanvases(nullptr)) {
            // One line per size preset: index, canvas path and the size read back from the file.
            for (int i = 0; i < kVideoSizePresetCount; ++i) {
                const QString &path = g_VideoSizePresets[i].canvasPath;
                DrivePrint(QStringLiteral("canvas: %1 %2 %3").arg(i).arg(path, DrivePictureSize(path)));
            }
        }
        // There is no preparer here, so only the canvases are kept or deleted.
        if (DriveFlag(args, QStringLiteral("keep")))
            ForgetRegisteredTempFiles();
        else
            DeleteBlankCanvases();
        return 0;
    });

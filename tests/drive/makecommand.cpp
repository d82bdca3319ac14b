#include "tests/drive/drivecommands.h"
#include "tests/drive/encodecommands.h"
#include "tests/drive/picturecommands.h"

#include "core/appsettings.h"
#include "core/picture/blankcanvases.h"
#include "core/picture/picturepreparer.h"
#include "core/picture/textoverlaysettings.h"

static DriveCommandRegistration make(
    "make",
    "make SRC AUDIO SIZEINDEX OUTPUT [--text TEXT] [--font F] [--size N] [--color RRGGBB] [--x N] [--y N] "
    "[--placement 0-8] [--shadow 0|1] [--shadow-color RRGGBB] [--shadow-dx N] [--shadow-dy N] "
    "[--background RRGGBB] [--cancel-after SECONDS]",
    [](const QStringList &args) {
        const QStringList positional = DrivePositional(args);
        if (positional.size() != 4 || !DrivePictureSetUp(args, positional, 2))
            return -1;
        const int sizeIndex = g_nTargetVideoSize;
        TextOverlaySettings caption;
        const bool withText = DriveFlag(args, QStringLiteral("text"));
        if (withText && !DriveCaptionOptions(args, &caption))
            return -1;

        if (!CreateBlankCanvases(nullptr)) {
            DrivePrint(QStringLiteral("result: failed"));
            return 0;
        }

        PicturePreparer preparer;
        int code = 0;
        if (!preparer.SetPicture(nullptr, nullptr, positional[0], withText ? &caption : nullptr)) {
            DrivePrint(QStringLiteral("picture: none"));
            DrivePrint(QStringLiteral("result: failed"));
        } else {
            DrivePrintPicture(preparer.GetDisplayPicture());
            const double cancelAfter =
                DriveOption(args, QStringLiteral("cancel-after"), QStringLiteral("-1")).toDouble();
            code = DriveEncode(preparer.GetDisplayPicture(), positional[1], sizeIndex, positional[3], cancelAfter);
        }
        DeleteBlankCanvases();
        return code;
    });

#include "drivecommands.h"
#include "encodecommands.h"

#include "appsettings.h"
#include "blankcanvases.h"
#include "picturepreparer.h"
#include "textoverlaysettings.h"
#include "toolsizes.h"

namespace {

// RRGGBB as the user picks it, as the COLORREF the caption settings keep.
COLORREF colorOption(const QStringList &args, const QString &name, COLORREF fallback)
{
    bool ok = false;
    const uint rgb = DriveOption(args, name).toUInt(&ok, 16);
    return ok ? RGB(int(rgb >> 16), int(rgb >> 8), int(rgb)) : fallback;
}

int intOption(const QStringList &args, const QString &name, int fallback)
{
    bool ok = false;
    const int value = DriveOption(args, name).toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

static DriveCommandRegistration make(
    "make",
    "make SRC AUDIO SIZEINDEX OUTPUT [--text TEXT] [--font F] [--size N] [--color RRGGBB] [--x N] [--y N] "
    "[--placement 0-8] [--shadow 0|1] [--shadow-color RRGGBB] [--shadow-dx N] [--shadow-dy N] "
    "[--background RRGGBB] [--cancel-after SECONDS]",
    [](const QStringList &args) {
        const QStringList positional = DrivePositional(args);
        if (positional.size() != 4)
            return -1;
        bool ok = false;
        const int sizeIndex = positional[2].toInt(&ok);
        if (!ok || sizeIndex < 0 || sizeIndex > 3)
            return -1;
        g_strImageToolPath = QStringLiteral(VIDORIA_IMAGE_TOOL_PATH);
        g_nTargetVideoSize = sizeIndex;
        bool haveBackground = false;
        const uint background = DriveOption(args, QStringLiteral("background")).toUInt(&haveBackground, 16);
        if (haveBackground)
            g_nDefaultBackgroundColor = int(background);
        if (!CreateBlankCanvases(nullptr)) {
            DrivePrint(QStringLiteral("result: failed"));
            return 0;
        }

        TextOverlaySettings caption;
        const bool withText = DriveFlag(args, QStringLiteral("text"));
        if (withText) {
            caption.enabled = 1;
            caption.text = DriveOption(args, QStringLiteral("text")).replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
            caption.font = DriveOption(args, QStringLiteral("font"), caption.font);
            caption.pointSize = intOption(args, QStringLiteral("size"), caption.pointSize);
            caption.textColor = colorOption(args, QStringLiteral("color"), caption.textColor);
            caption.x = intOption(args, QStringLiteral("x"), caption.x);
            caption.y = intOption(args, QStringLiteral("y"), caption.y);
            caption.placement = intOption(args, QStringLiteral("placement"), caption.placement);
            caption.shadow = intOption(args, QStringLiteral("shadow"), caption.shadow);
            caption.shadowColor = colorOption(args, QStringLiteral("shadow-color"), caption.shadowColor);
            caption.shadowDx = intOption(args, QStringLiteral("shadow-dx"), caption.shadowDx);
            caption.shadowDy = intOption(args, QStringLiteral("shadow-dy"), caption.shadowDy);
        }

        PicturePreparer preparer;
        int code = 0;
        if (!preparer.SetPicture(nullptr, nullptr, positional[0], withText ? &caption : nullptr)) {
            DrivePrint(QStringLiteral("picture: none"));
            DrivePrint(QStringLiteral("result: failed"));
        } else {
            DrivePrint(QStringLiteral("picture: ") + preparer.GetDisplayPicture());
            const double cancelAfter =
                DriveOption(args, QStringLiteral("cancel-after"), QStringLiteral("-1")).toDouble();
            code = DriveEncode(preparer.GetDisplayPicture(), positional[1], sizeIndex, positional[3], cancelAfter);
        }
        DeleteBlankCanvases();
        return code;
    });

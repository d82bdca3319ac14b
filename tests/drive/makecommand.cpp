/*
 * The make command runs the whole creation path headless. It sets up picture reading and the size
 * preset, makes the canvases, and fits the source picture, with an optional caption. It then
 * measures the audio and encodes through a CreateRoad whose progress window is the driver's
 * offscreen one. A failure in the canvases or the picture prints a failed result but still exits
 * 0, so only bad arguments bring the usage.
 */
#include "core/encoding/buildresult.h"
#include "core/encoding/createroad.h"
#include "core/picture/textoverlaysettings.h"
#include "tests/drive/drivecommands.h"
#include "tests/drive/encodecommands.h"
#include "tests/drive/picturecommands.h"

static DriveCommandRegistration
    make("make",
         "make SRC AUDIO SIZEINDEX OUTPUT [--text TEXT] [--font F] [--size N] [--color RRGGBB] [--x N] [--y N] "
         "[--placement 0-8] [--shadow 0|1] [--shadow-color RRGGBB] [--shadow-dx N] [--shadow-dy N] "
         "[--background RRGGBB] [--cancel-after SECONDS]",
         [](const QStringList &args) {
             const QStringList positional = DrivePositional(args);
             if (positional.size() != 4 || !DrivePictureSetUp(args, positional, 2))
                 return -1;
             TextOverlaySettings caption;
             // The caption is used only when --text is given; the other caption options on their
             // own are ignored.
             const bool withText = DriveFlag(args, QStringLiteral("text"));
             if (withText && !DriveCaptionOptions(args, &caption))
                 return -1;
             DriveEncoderSetUp();

             const double cancelAfter =
                 DriveOption(args, QStringLiteral("cancel-after"), QStringLiteral("-1")).toDouble();
             CreateRoad road(DriveProgressWindow(cancelAfter));
             // The canvases are made before the picture is set, and each failure still exits 0
             // after printing its result line.
             if (!road.MakeCanvases(nullptr)) {
                 DrivePrintResult(BUILD_FAILED);
                 return 0;
             }
             if (!road.SetPicture(nullptr, nullptr, positional[0], withText ? &caption : nullptr)) {
                 DrivePrint(QStringLiteral("picture: none"));
                 DrivePrintResult(BUILD_FAILED);
                 return 0;
             }
             DrivePrintPicture(road.Picture().GetDisplayPicture());
             DriveSetAudio(&road, positional[1]);
             DrivePrintOutcome(road.CreateVideo(nullptr, positional[3]));
             return 0;
         });

// The main window's popup menus.
#include "platform/widgets/menutemplate.h"
#include "resources/resourceids.h"

namespace {

// Its one static instance registers the menus during static initialisation, before main runs.
struct Registration
{
    Registration()
    {
        // An entry whose third field lists items holds them as a submenu under its text; "&" marks
        // the letter that picks an item from the keyboard.
        RegisterMenuTemplate({IDR_SIZE_MENU,
                              QStringLiteral("videoOpts1"),
                              {{0,
                                QStringLiteral("Target Video Size"),
                                {{ID_SIZE_720P, QStringLiteral("&720p (1280x720)"), {}},
                                 {ID_SIZE_480P, QStringLiteral("&480p (854x480)"), {}},
                                 {ID_SIZE_360P, QStringLiteral("&360p (640x360)"), {}},
                                 {ID_SIZE_240P, QStringLiteral("&240p (426x240)"), {}}}},
                               {ID_VIEW_ACTUAL_SIZE, QStringLiteral("View Actual Size..."), {}}}});
        // Each template pairs a resource id with a name; the entries take their command ids from
        // resourceids.h.
        RegisterMenuTemplate({IDR_PLAYBACK_MENU,
                              QStringLiteral("playOpts1"),
                              {{ID_RESTART_PLAYBACK, QStringLiteral("&Restart Playback"), {}},
                               {ID_STOP_PLAYBACK, QStringLiteral("&Stop"), {}}}});
        // The entries with id 0 and empty text are the separators, which carry no command.
        RegisterMenuTemplate({IDR_HELP_MENU,
                              QStringLiteral("help1"),
                              {{ID_HELP_USER_GUIDE, QStringLiteral("&User Guide"), {}},
                               {ID_HELP_TRAINING_VIDEOS, QStringLiteral("&Training Videos"), {}},
                               {ID_HELP_HELP_DESK, QStringLiteral("&Help Desk"), {}},
                               {0, QString(), {}},
                               {ID_HELP_IMAGEMAGICK, QStringLiteral("&ImageMagick Web Site"), {}},
                               {ID_HELP_FFMPEG, QStringLiteral("&FFmpeg Web Site"), {}},
                               {ID_HELP_FFPLAY, QStringLiteral("FF&play Web Site"), {}},
                               {0, QString(), {}},
                               {ID_HELP_ABOUT, QStringLiteral("&About Vidoria..."), {}}}});
    }
} registration;

} // namespace

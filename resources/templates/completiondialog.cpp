// The dialog shown when a video is made.
#include "platform/messagebox.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"

namespace {

// Positions and sizes are in dialog units, given as x, y, width and height after each item's id,
// class, text and style.
DialogTemplate completeTemplate()
{
    DialogTemplate t;
    t.id = IDD_VIDEO_COMPLETE;
    t.caption = QStringLiteral("Vidoreel Complete");
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;
    t.exStyle = 0;
    t.cx = 196;
    t.cy = 199;
    // The four buttons stack at x 33, each 128 wide, at y 52, 71, 90 and 110; only Upload Now is
    // the default push button, and Close uses the standard IDCANCEL id instead of an id of its
    // own. Labels share IDC_STATIC since none is addressed by id, and the group box, from y 135 to
    // 194, frames the four player hints at y 148 to 179.
    t.items = {
        {IDC_UPLOAD_NOW, QStringLiteral("button"), QStringLiteral("Upload Now"), BS_DEFPUSHBUTTON | WS_TABSTOP, 33, 52,
         128, 14},
        {IDC_OPEN_WITH_PLAYER, QStringLiteral("button"), QStringLiteral("Open with Video Player"),
         BS_PUSHBUTTON | WS_TABSTOP, 33, 71, 128, 14},
        {IDC_LOCATE_FILE, QStringLiteral("button"), QStringLiteral("Locate File in File Manager"),
         BS_PUSHBUTTON | WS_TABSTOP, 33, 90, 128, 14},
        {IDCANCEL, QStringLiteral("button"), QStringLiteral("Close"), BS_PUSHBUTTON | WS_TABSTOP, 33, 110, 128, 14},
        {IDC_STATIC, QStringLiteral("static"),
         QStringLiteral("Your Vidoreel is now Complete, and the Save As Path\nhas been copied to the Clipboard, "
                        "for easy Pasting.\n\nWhat would you like to do next?"),
         SS_CENTER, 10, 11, 175, 34},
        {IDC_STATIC, QStringLiteral("button"), QStringLiteral("Video Player Controls"), BS_GROUPBOX, 6, 135, 184, 59},
        {IDC_STATIC, QStringLiteral("static"), QStringLiteral("Click video to change playback position"), SS_LEFT, 12,
         148, 125, 8},
        {IDC_STATIC, QStringLiteral("static"), QStringLiteral("Press Space to Pause/Resume playback"), SS_LEFT, 12, 159,
         128, 8},
        {IDC_STATIC, QStringLiteral("static"), QStringLiteral("Press Left/Right Down/Up to move backward/forward"),
         SS_LEFT, 12, 169, 172, 8},
        {IDC_STATIC, QStringLiteral("static"), QStringLiteral("Press F for full screen"), SS_LEFT, 12, 179, 70, 8},
    };
    return t;
}

struct Registration
{
    // Runs from the static instance below, so the template is registered before main.
    Registration() { RegisterDialogTemplate(completeTemplate()); }
} registration;

} // namespace

// The progress window of the encoding job.
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"

namespace {

DialogTemplate progressTemplate()
{
    DialogTemplate t;
    t.id = IDD_BUILD_PROGRESS;
    t.caption = QStringLiteral("Vidoreel Build Progress");
    // DS_CENTER centres the window.
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT | DS_FIXEDSYS;
    // In Win32 terms WS_EX_NOPARENTNOTIFY keeps the window from notifying its parent when it is
    // created or destroyed.
    t.exStyle = WS_EX_NOPARENTNOTIFY;
    t.cx = 392;
    t.cy = 91;
    // The two path fields show "Static" until filled, and SS_PATHELLIPSIS shortens a long path
    // with an ellipsis instead of cutting it off. The smooth progress bar spans 374 units under
    // them, and the percentage label, centred across the width, starts at "0 %".
    t.items = {
        {IDC_BUILD_CANCEL, QStringLiteral("button"), QStringLiteral("Cancel"), BS_PUSHBUTTON | WS_TABSTOP, 170, 69, 50,
         14},
        {IDC_BUILD_PROGRESS, QStringLiteral("msctls_progress32"), QString(), WS_BORDER | PBS_SMOOTH, 8, 34, 374, 14},
        {IDC_STATIC, QStringLiteral("static"), QStringLiteral("Building:"), SS_RIGHT | WS_GROUP, 17, 8, 28, 8},
        {IDC_BUILD_OUTPUT, QStringLiteral("static"), QStringLiteral("Static"), SS_PATHELLIPSIS | WS_GROUP, 48, 8, 336,
         8},
        {IDC_STATIC, QStringLiteral("static"), QStringLiteral("Video Size:"), SS_RIGHT | WS_GROUP, 9, 18, 36, 8},
        {IDC_BUILD_SIZE, QStringLiteral("static"), QStringLiteral("Static"), SS_PATHELLIPSIS | WS_GROUP, 48, 18, 336,
         8},
        {IDC_BUILD_PERCENT, QStringLiteral("static"), QStringLiteral("0 %"), SS_CENTER | WS_GROUP, 7, 53, 377, 8},
    };
    return t;
}

struct Registration
{
    Registration() { RegisterDialogTemplate(progressTemplate()); }
} registration;

} // namespace

// The progress window of the encoding job.
#include "dialogtemplate.h"

namespace {

// Written with literal ids, which resourceids.h names: 2000 is Cancel, 2001 the output path, 2002
// the video size, 2003 the progress bar, 2004 the percentage, and -1 marks the labels.
DialogTemplate progressTemplate()
{
    DialogTemplate t;
    t.id = 206;
    t.caption = QStringLiteral("Vidoreel Build Progress");
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT | DS_FIXEDSYS;
    t.exStyle = WS_EX_NOPARENTNOTIFY;
    t.cx = 392;
    t.cy = 91;
    // Spells out the font the template asks for, 8-point MS Shell Dlg at weight 400, the normal
    // weight, upright, and that the template carries no menu.
    t.hasMenu = false;
    t.pointSize = 8;
    t.weight = 400;
    t.italic = false;
    t.typeface = QStringLiteral("MS Shell Dlg");
    t.items = {
        {2000, QStringLiteral("button"), QStringLiteral("Cancel"), BS_PUSHBUTTON | WS_TABSTOP, 170, 69, 50, 14},
        {2003, QStringLiteral("msctls_progress32"), QString(), WS_BORDER | PBS_SMOOTH, 8, 34, 374, 14},
        {-1, QStringLiteral("static"), QStringLiteral("Building:"), SS_RIGHT | WS_GROUP, 17, 8, 28, 8},
        {2001, QStringLiteral("static"), QStringLiteral("Static"), SS_PATHELLIPSIS | WS_GROUP, 48, 8, 336, 8},
        {-1, QStringLiteral("static"), QStringLiteral("Video Size:"), SS_RIGHT | WS_GROUP, 9, 18, 36, 8},
        {2002, QStringLiteral("static"), QStringLiteral("Static"), SS_PATHELLIPSIS | WS_GROUP, 48, 18, 336, 8},
        {2004, QStringLiteral("static"), QStringLiteral("0 %"), SS_CENTER | WS_GROUP, 7, 53, 377, 8},
    };
    return t;
}

struct Registration
{
    // Registers the template from the static instance below, before main runs.
    Registration() { RegisterDialogTemplate(progressTemplate()); }
} registration;

} // namespace

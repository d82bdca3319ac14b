// The default folders and options dialog.
#include "platform/messagebox.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"

namespace {

// Folder fields scroll sideways, so a path longer than the field can still be typed or pasted.
constexpr quint32 kFolderEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// Plain push buttons that take focus by tab.
constexpr quint32 kButton = BS_PUSHBUTTON | WS_TABSTOP;

DialogTemplate optionsTemplate()
{
    DialogTemplate t;
    t.id = IDD_DEFAULT_FILE_LOCATIONS;
    t.caption = QStringLiteral("Default File Locations and Options");
    // A fixed-size modal popup with caption and system menu, in the shared dialog font.
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;
    t.exStyle = 0;
    t.cx = 379;
    t.cy = 246;
    const QString button = QStringLiteral("button");
    const QString edit = QStringLiteral("edit");
    const QString label = QStringLiteral("static");
    // Three rows, at y 87, 117 and 147: a 303-unit edit at x 24, then its "..." button at x 337,
    // with a label 11 units above at y 76, 106 and 136. The Default Locations group box, y 59 to
    // 173, frames the rows; Additional Options, y 180 to 212, frames the auto-play check box at y
    // 194. OK is the default push button and Cancel uses IDCANCEL; the labels share IDC_STATIC
    // since none is addressed by id.
    t.items = {
        {IDC_PICTURE_FOLDER, edit, QString(), kFolderEdit, 24, 87, 303, 14},
        {IDC_BROWSE_PICTURE_FOLDER, button, QStringLiteral("..."), kButton, 337, 87, 17, 14},
        {IDC_AUDIO_FOLDER, edit, QString(), kFolderEdit, 24, 117, 303, 14},
        {IDC_BROWSE_AUDIO_FOLDER, button, QStringLiteral("..."), kButton, 337, 117, 17, 14},
        {IDC_DESTINATION_FOLDER, edit, QString(), kFolderEdit, 24, 147, 303, 14},
        {IDC_BROWSE_DESTINATION_FOLDER, button, QStringLiteral("..."), kButton, 337, 147, 17, 14},
        {IDC_AUTO_PLAY, button, QStringLiteral("Auto-play when Dragging/Opening Audio Files"),
         BS_AUTOCHECKBOX | WS_TABSTOP, 111, 194, 158, 10},
        {IDOK, button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP, 132, 222, 50, 14},
        {IDCANCEL, button, QStringLiteral("Cancel"), kButton, 198, 222, 50, 14},
        {IDC_STATIC, label,
         QStringLiteral("Here you can change the default locations for where Picture and Audio Files are found, "
                        "and where you want to save Vidoria.  Use the Edit boxes to paste in a new path, or click "
                        "the buttons to the right of them to use a File/Directory picker dialog box."),
         SS_LEFT, 12, 8, 356, 24},
        {IDC_STATIC, label, QStringLiteral("Where Vidoria looks for Pictures:"), SS_LEFT, 24, 76, 209, 8},
        {IDC_STATIC, label, QStringLiteral("Where Vidoria looks for Audio Files:"), SS_LEFT, 24, 106, 209, 8},
        {IDC_STATIC, label, QStringLiteral("Where new Vidoria are saved:"), SS_LEFT, 24, 136, 209, 8},
        {IDC_STATIC, button, QStringLiteral("Additional Options"), BS_GROUPBOX, 11, 180, 356, 32},
        {IDC_STATIC, label,
         QStringLiteral("Also, there is an Auto-play option, which allow you to hear / preview Audio Files when "
                        "you Drag them over the main Window, or Browse for them."),
         SS_LEFT, 11, 37, 356, 19},
        {IDC_STATIC, button, QStringLiteral("Default Locations"), BS_GROUPBOX, 11, 59, 356, 114},
    };
    return t;
}

struct Registration
{
    // Runs from the static instance below, before main.
    Registration() { RegisterDialogTemplate(optionsTemplate()); }
} registration;

} // namespace

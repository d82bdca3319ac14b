// The main window: no caption bar, a sizing border, its own skin.
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"

namespace {

// The Win32 extended style asking that the window show a taskbar button.
constexpr quint32 WS_EX_APPWINDOW = 0x00040000;
// Owner-drawn, tab-stopping buttons whose text names the picture drawn for them; the artwork adds
// a state letter to that name.
constexpr quint32 kBitmapButton = BS_OWNERDRAW | WS_TABSTOP;

DialogTemplate mainTemplate()
{
    DialogTemplate t;
    t.id = IDD_VIDORIA_DIALOG;
    // No caption and no WS_CAPTION: the title area comes from the skin, and WS_THICKFRAME keeps
    // the border sizable.
    t.caption = QString();
    t.style = WS_POPUP | WS_THICKFRAME | DS_SETFONT | DS_FIXEDSYS;
    t.exStyle = WS_EX_APPWINDOW;
    // The first size in dialog units: at 1.5 x 1.625 pixels a unit, as the artwork sheet draws it,
    // 361 x 374 gives about 541 x 608 pixels.
    t.cx = 361;
    t.cy = 374;
    const QString button = QStringLiteral("button");
    // Controls come in pairs on one spot: Maximize and Restore, each step's checked and unchecked
    // button, Play and Pause; in each pair exactly one entry ends with false, as does the focus
    // sink. Create starts disabled, and the picture box is a static holding a single space.
    t.items = {
        {IDC_FOCUS_SINK, button, QStringLiteral("HF"), BS_PUSHBUTTON | WS_TABSTOP, 258, 2, 15, 14, false},
        {IDC_MINIMIZE, button, QStringLiteral("BITMAP_MINIMIZE"), kBitmapButton, 305, 0, 11, 10},
        {IDC_MAXIMIZE, button, QStringLiteral("BITMAP_MAXIMIZE"), kBitmapButton, 323, 0, 11, 10},
        {IDC_RESTORE, button, QStringLiteral("BITMAP_RESTORE"), kBitmapButton, 323, 0, 11, 10, false},
        {IDC_EXIT, button, QStringLiteral("BITMAP_EXIT"), kBitmapButton, 341, 0, 11, 10},
        {IDC_CLEAR_PICTURE, button, QStringLiteral("BITMAP_STEP1CHECKED"), kBitmapButton, 22, 36, 11, 10, false},
        {IDC_BROWSE_PICTURE, button, QStringLiteral("BITMAP_STEP1UNCHECKED"), kBitmapButton, 22, 36, 11, 10},
        {IDC_CLEAR_AUDIO, button, QStringLiteral("BITMAP_STEP2CHECKED"), kBitmapButton, 128, 36, 11, 10, false},
        {IDC_BROWSE_AUDIO, button, QStringLiteral("BITMAP_STEP2UNCHECKED"), kBitmapButton, 128, 36, 11, 10},
        {IDC_TEXT_OFF, button, QStringLiteral("BITMAP_STEP3CHECKED"), kBitmapButton, 234, 36, 11, 10, false},
        {IDC_ADD_TEXT, button, QStringLiteral("BITMAP_STEP3UNCHECKED"), kBitmapButton, 234, 36, 11, 10},
        {IDC_PICTURE_BOX, QStringLiteral("static"), QStringLiteral(" "), 0, 27, 91, 286, 149},
        {IDC_PLAY, button, QStringLiteral("BITMAP_PLAY"), kBitmapButton, 173, 249, 15, 14},
        {IDC_PAUSE, button, QStringLiteral("BITMAP_PAUSE"), kBitmapButton, 173, 249, 15, 14, false},
        {IDC_SAVE_AS, button, QStringLiteral("BITMAP_SAVEAS"), kBitmapButton, 14, 288, 15, 14},
        {IDC_PATH_EDIT, QStringLiteral("edit"), QString(), WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 55, 288, 272, 14},
        {IDC_CREATE, button, QStringLiteral("BITMAP_CREATEVIDOREEL"), kBitmapButton | WS_DISABLED, 173, 310, 15, 14},
        {IDC_OPTIONS, button, QStringLiteral("BITMAP_OPTIONS"), kBitmapButton, 309, 350, 11, 10},
        {IDC_HELP, button, QStringLiteral("BITMAP_HELP"), kBitmapButton, 334, 350, 11, 10},
    };
    return t;
}

struct Registration
{
    // The static instance below registers the template before main runs.
    Registration() { RegisterDialogTemplate(mainTemplate()); }
} registration;

} // namespace

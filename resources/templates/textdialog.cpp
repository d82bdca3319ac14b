// The text dialog: the caption, its font, colour, place and shadow.
#include "platform/messagebox.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"

namespace {

// Win32 style values used only by this template.
constexpr quint32 WS_VSCROLL = 0x00200000;
constexpr quint32 ES_AUTOVSCROLL = 0x0040;
constexpr quint32 ES_WANTRETURN = 0x1000;
// Number fields: bordered, tab-stopping, scrolling sideways.
constexpr quint32 kNumberEdit = WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;

// Built in three parts: the input fields, the generated placement grid, then the shadow controls,
// buttons and labels.
DialogTemplate textTemplate()
{
    DialogTemplate t;
    t.id = IDD_TEXT_DIALOG;
    t.caption = QStringLiteral("Vidoreel Text");
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;
    t.exStyle = 0;
    t.cx = 366;
    t.cy = 183;
    const QString button = QStringLiteral("button");
    const QString label = QStringLiteral("static");
    const QString edit = QStringLiteral("edit");
    // The font list's height of 213 units includes its dropped-down list, and CBS_DROPDOWNLIST
    // allows only listed fonts. The text field is multi-line with ES_WANTRETURN, so Enter starts a
    // new line, read back with "\r\n" breaks, rather than pressing the default OK button. The
    // colour buttons, labelled C, are left out of the tab order.
    t.items = {
        {IDC_TEXT_FONT, QStringLiteral("combobox"), QString(), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 34, 33, 165,
         213},
        {IDC_TEXT_POINT_SIZE, edit, QString(), kNumberEdit, 248, 32, 40, 14},
        {IDC_TEXT_COLOR, button, QStringLiteral("C"), BS_PUSHBUTTON, 339, 32, 18, 14},
        {IDC_TEXT_EDIT, edit, QString(),
         ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 19, 71, 127, 47},
        {IDC_TEXT_X, edit, QString(), kNumberEdit, 41, 124, 37, 14},
        {IDC_TEXT_Y, edit, QString(), kNumberEdit, 109, 124, 37, 14},
    };
    // The placement grid, row by row from the top left.
    for (int i = 0; i < 9; ++i)
        t.items.append({IDC_TEXT_PLACEMENT_FIRST + i, button, QString(), BS_AUTOCHECKBOX, 170 + 34 * (i % 3),
                        70 + 29 * (i / 3), 14, 12});
    // Each placement box i from 0 to 8 has id 1906 + i and sits at x 170 + 34 * (i % 3), y 70 + 29
    // * (i / 3): the centre, i = 4 and id 1910, lands at (204, 99) and the last at (238, 128),
    // inside the Text Placement group box from x 165 and y 57. Among the labels only the shadow
    // ones carry ids of their own, 1919 to 1921, so they can be addressed by id.
    t.items += QList<DialogItemTemplate>{
        {IDC_TEXT_SHADOW, button, QStringLiteral("Include a Shadow"), BS_AUTOCHECKBOX | WS_TABSTOP, 277, 70, 73, 10},
        {IDC_TEXT_SHADOW_COLOR, button, QStringLiteral("C"), BS_PUSHBUTTON, 329, 85, 18, 14},
        {IDC_TEXT_SHADOW_DX, edit, QString(), kNumberEdit, 310, 105, 37, 14},
        {IDC_TEXT_SHADOW_DY, edit, QString(), kNumberEdit, 310, 124, 37, 14},
        {IDOK, button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP, 126, 159, 50, 14},
        {IDCANCEL, button, QStringLiteral("Cancel"), BS_PUSHBUTTON | WS_TABSTOP, 190, 159, 50, 14},
        {IDC_STATIC, label,
         QStringLiteral("Here you can type in the text you want, and control its font, size, color,\nand placement.  "
                        "Plus you can include an optional shadow behind your text."),
         SS_LEFT, 61, 6, 243, 20},
        {IDC_STATIC, label, QStringLiteral("Font:"), SS_LEFT, 12, 35, 18, 8},
        {IDC_STATIC, label, QStringLiteral("Point Size:"), SS_RIGHT, 210, 35, 34, 8},
        {IDC_STATIC, label, QStringLiteral("Text Color:"), SS_RIGHT, 298, 35, 37, 8},
        {IDC_STATIC, button, QStringLiteral("Vidoria Text"), BS_GROUPBOX, 9, 57, 147, 89},
        {IDC_STATIC, button, QStringLiteral("Text Placement"), BS_GROUPBOX, 165, 57, 94, 89},
        {IDC_STATIC, button, QStringLiteral("Shadow"), BS_GROUPBOX, 268, 57, 89, 90},
        {IDC_STATIC, label, QStringLiteral("X Pos:"), SS_LEFT, 17, 127, 21, 8},
        {IDC_STATIC, label, QStringLiteral("Y Pos:"), SS_LEFT, 85, 127, 21, 8},
        {IDC_TEXT_SHADOW_COLOR_LABEL, label, QStringLiteral("Shadow Color:"), SS_RIGHT, 277, 88, 48, 8},
        {IDC_TEXT_SHADOW_DX_LABEL, label, QStringLiteral("X Offset:"), SS_LEFT, 277, 108, 30, 8},
        {IDC_TEXT_SHADOW_DY_LABEL, label, QStringLiteral("Y Offset:"), SS_LEFT, 277, 126, 30, 8},
    };
    return t;
}

struct Registration
{
    Registration() { RegisterDialogTemplate(textTemplate()); }
} registration;

} // namespace

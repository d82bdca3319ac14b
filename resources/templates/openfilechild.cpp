// The open dialog's child template: the auto-play check box under the
// dialog's own controls.
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"

namespace {

// Win32 style values used only by this template.
constexpr quint32 WS_CLIPSIBLINGS = 0x04000000;
constexpr quint32 DS_CONTROL = 0x0400;
constexpr quint32 DS_3DLOOK = 0x0004;
// DS_SHELLFONT combines DS_SETFONT and DS_FIXEDSYS, as in Win32.
constexpr quint32 DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS;

DialogTemplate openFileTemplate()
{
    DialogTemplate t;
    t.id = IDD_OPEN_FILE_CHILD;
    // WS_CHILD with DS_CONTROL makes the template a child panel inside the open dialog rather than
    // a window of its own, 312 x 21 units, holding one check box.
    t.style = WS_CHILD | WS_CLIPSIBLINGS | WS_SYSMENU | DS_CONTROL | DS_3DLOOK | DS_SHELLFONT;
    t.exStyle = 0;
    t.cx = 312;
    t.cy = 21;
    t.items = {
        {IDC_AUTOPLAY_CHECK, QStringLiteral("button"), QStringLiteral("Automatically play the selected Audio File"),
         BS_AUTOCHECKBOX | WS_TABSTOP, 149, 4, 150, 10},
    };
    return t;
}

struct Registration
{
    Registration() { RegisterDialogTemplate(openFileTemplate()); }
} registration;

} // namespace

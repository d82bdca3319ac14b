// The actual-size viewer: no controls; the window is sized to its picture.
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"

namespace {

DialogTemplate actualSizeTemplate()
{
    DialogTemplate t;
    t.id = IDD_ACTUAL_SIZE;
    t.caption = QStringLiteral("VAS");
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;
    t.exStyle = 0;
    t.cx = 186;
    t.cy = 94;
    return t;
}

struct Registration
{
    Registration() { RegisterDialogTemplate(actualSizeTemplate()); }
} registration;

} // namespace

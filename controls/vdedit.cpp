/*
 * Stores the field widget, used for its parent and control id, and the flag that arms select-all
 * until the next click.
 */
#include "controls/vdedit.h"

#include "platform/messages.h"
#include "platform/messagewindow.h"
#include "platform/widgets/dialogtemplate.h"
#include "platform/widgets/windowtext.h"

VDEdit::VDEdit(QWidget *editField)
    : field(editField)
{
}

VDEdit::~VDEdit() = default;

void VDEdit::OnLButtonDown()
{
    if (selectAllOnClick)
        SelectAll();
    // Cleared on every left click, whatever its value.
    selectAllOnClick = FALSE;
}

void VDEdit::OnKillFocus()
{
    selectAllOnClick = TRUE;
}

void VDEdit::OnKeyUp()
{
    SendMessage(ParentMessageWindow(field), UWM_EDIT_KEYUP, MessageParam::NumberWParam(GetDlgCtrlID(field)), 0);
}

#pragma once

#include "platform/wintypes.h"

class QWidget;

// What the program's edit fields share, whatever their widget: the first left
// click after the field lost the focus selects the whole text, and every key
// release is reported to the parent with UWM_EDIT_KEYUP (the field's id, 0).
// A field's widget calls the three handlers from its own events.
class VDEdit
{
public:
    virtual ~VDEdit();
    VDEdit(const VDEdit &) = delete;
    VDEdit &operator=(const VDEdit &) = delete;

protected:
    explicit VDEdit(QWidget *field);

    // After the widget's own press handling has placed the caret.
    void OnLButtonDown();
    void OnKillFocus();
    void OnKeyUp();

    // Selects the whole text and scrolls the caret into view.
    virtual void SelectAll() = 0;

private:
    QWidget *field;
    BOOL selectAllOnClick = TRUE;
};

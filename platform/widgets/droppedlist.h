#pragma once

class QComboBox;

// A dialog's combo box is as tall in its template as the box and its dropped
// list together. Remembers that height (in pixels) for the box; the list is
// then a plain list below the box, not a menu over it.
void SetDroppedListHeight(QComboBox *box, int templateHeight);

// Gives the list the box has just shown the rest of the template height,
// below the box, or above it when the screen has no room below; nothing for
// a box without a template height.
void FitDroppedList(QComboBox *box);

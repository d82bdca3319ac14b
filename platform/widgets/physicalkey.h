#pragma once

class QKeyEvent;

// The digit, 0 to 9, of the main keyboard's digit row whose key the event is,
// whatever Shift, Ctrl or the layout make that key type; -1 for every other
// key, the numeric pad's digits included.
int MainKeyboardDigit(const QKeyEvent &event);

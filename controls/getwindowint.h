#pragma once

#include "platform/wintypes.h"

#include <QString>

class QWidget;

// The text as the C library's strtol reads it in base 10: leading white space
// skipped, one optional sign, the digits up to the first other character; 0
// without digits; values beyond int become the nearest int limit.
int TextToInt(const QString &text);

// The integer value of the window's text, as TextToInt reads it.
int GetWindowInt(const QWidget *window);

// TRUE when every character is a decimal digit, except that the first may be
// "-"; TRUE for the empty text.
BOOL IsInteger(const char *text);
BOOL IsInteger(const QString &text);

#pragma once

#include "platform/wintypes.h"

// The simple beep.
constexpr UINT MB_SIMPLEBEEP = 0xFFFFFFFF;

// Sounds the desktop's beep; the type is kept for the callers' sake, every
// type sounds the same here.
void MessageBeep(UINT type);
// How many beeps the program has sounded in this run; a refusal that beeps
// can be told from one that does not.
int MessageBeepCount();

#pragma once

#include "platform/wintypes.h"

// The system message that carries a command (a menu item's id in wParam).
constexpr UINT WM_COMMAND = 0x0111;

// Every private window message of the program, counted from WM_USER.
constexpr UINT WM_USER = 0x0400;

constexpr UINT UWM_STARTUP = WM_USER + 100;
constexpr UINT UWM_PREVIEW_FILE = WM_USER + 101;
constexpr UINT UWM_END_PREVIEW = WM_USER + 102;
constexpr UINT UWM_USE_FILE = WM_USER + 103;
constexpr UINT UWM_SHOW_REJECTED = WM_USER + 104;
constexpr UINT UWM_TEXT_PREVIEW = WM_USER + 105;
constexpr UINT UWM_CHECK_CLICKED = WM_USER + 200;
constexpr UINT UWM_COLOR_CHANGED = WM_USER + 300;
constexpr UINT UWM_EDIT_KEYUP = WM_USER + 400;
constexpr UINT UWM_START_BUILD = WM_USER + 500;
constexpr UINT UWM_TOOL_OUTPUT_LINE = WM_USER + 7000;

// Registered messages get numbers from this range, above every fixed one.
constexpr UINT REGISTERED_MESSAGE_FIRST = 0xC000;

#pragma once

#include <QtGlobal>

// The small integer types through which windows exchange messages and results.
using UINT = unsigned int;
using DWORD = quint32;
using WPARAM = quintptr;
using LPARAM = qintptr;
using LRESULT = qintptr;
using BOOL = int;
using COLORREF = quint32; // 0x00BBGGRR, red in the low byte

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(r & 0xff) | (COLORREF(g & 0xff) << 8) | (COLORREF(b & 0xff) << 16);
}
constexpr int GetRValue(COLORREF c)
{
    return int(c & 0xff);
}
constexpr int GetGValue(COLORREF c)
{
    return int((c >> 8) & 0xff);
}
constexpr int GetBValue(COLORREF c)
{
    return int((c >> 16) & 0xff);
}

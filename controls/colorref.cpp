/*
 * Copies red, green and blue across; QColor's alpha is dropped, and colours come back opaque.
 */
#include "controls/colorref.h"

QColor ColorRefToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF QColorToColorRef(const QColor &color)
{
    return RGB(color.red(), color.green(), color.blue());
}

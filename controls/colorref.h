#pragma once

#include "platform/wintypes.h"

#include <QColor>

// Between the program's COLORREF values (red in the low byte) and Qt's colours.
QColor ColorRefToQColor(COLORREF color);
COLORREF QColorToColorRef(const QColor &color);

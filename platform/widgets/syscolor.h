#pragma once

#include <QColor>

class QWidget;

// The system colours the owner-drawn controls paint with, taken from the
// widget's palette.
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;

QColor GetSysColor(const QWidget *widget, int index);

/*
 * Maps a system colour index to a colour of the widget's palette; any index other than the three
 * named ones gets the button colour.
 */
#include "controls/syscolor.h"

#include <QPalette>
#include <QWidget>

QColor GetSysColor(const QWidget *widget, int index)
{
    const QPalette palette = widget->palette();
    switch (index) {
    case COLOR_BTNHIGHLIGHT: return palette.color(QPalette::Light);
    case COLOR_BTNSHADOW: return palette.color(QPalette::Dark);
    case COLOR_BTNTEXT: return palette.color(QPalette::ButtonText);
    default: return palette.color(QPalette::Button);
    }
}

#include "platform/widgets/syscolor.h"

#include <QPalette>
#include <QWidget>

QColor GetSysColor(const QWidget *widget, int index)
{
    // System colours are the same for every state of a control; a disabled
    // control draws its own grey from them.
    const QPalette palette = widget->palette();
    QPalette::ColorRole role = QPalette::Button;
    switch (index) {
    case COLOR_BTNHIGHLIGHT: role = QPalette::Light; break;
    case COLOR_BTNSHADOW: role = QPalette::Dark; break;
    case COLOR_BTNTEXT: role = QPalette::ButtonText; break;
    }
    // As plain RGB, the form a painted pixel reads back in.
    return QColor(palette.color(QPalette::Active, role).rgb());
}

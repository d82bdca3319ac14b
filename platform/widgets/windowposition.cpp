/*
 * Any platform whose name starts with wayland counts as compositor-placed.
 */
#include "platform/widgets/windowposition.h"

#include <QGuiApplication>

bool WindowPositionIsOurs()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

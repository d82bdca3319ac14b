/*
 * Counts every beep in a file-wide counter before sounding the desktop beep.
 */
#include "platform/widgets/messagebeep.h"

#include <QApplication>

namespace {

int beeps = 0;

} // namespace

void MessageBeep(UINT)
{
    ++beeps;
    QApplication::beep();
}

int MessageBeepCount()
{
    return beeps;
}

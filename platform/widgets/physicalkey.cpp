#include "platform/widgets/physicalkey.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

// X11 and Wayland name a key by its XKB keycode: the kernel's key number plus
// 8, the same on every layout. The digit row's keys 1 to 9 and 0 are the
// kernel's 2 to 11.
constexpr quint32 kXkbKeycodeOfDigit1 = 10;
constexpr quint32 kXkbKeycodeOfDigit0 = 19;

bool keycodesAreXkb()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

} // namespace

int MainKeyboardDigit(const QKeyEvent &event)
{
    if (event.modifiers() & Qt::KeypadModifier)
        return -1;
    // The key's own code, where the platform gives one: with Shift held the
    // key's symbol is another character ("!" for 1 on most layouts).
    const quint32 code = event.nativeScanCode();
    if (code != 0 && keycodesAreXkb()) {
        if (code < kXkbKeycodeOfDigit1 || code > kXkbKeycodeOfDigit0)
            return -1;
        return code == kXkbKeycodeOfDigit0 ? 0 : int(code - kXkbKeycodeOfDigit1) + 1;
    }
    // A key event no keyboard sent (made by the program itself) names only its key.
    if (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9)
        return event.key() - Qt::Key_0;
    return -1;
}

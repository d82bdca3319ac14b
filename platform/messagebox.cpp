#include "platform/messagebox.h"

#include <QDebug>

namespace {

MessageBoxPresenter &presenter()
{
    static MessageBoxPresenter p;
    return p;
}

} // namespace

MessageBoxButtons ButtonsForStyle(UINT style)
{
    MessageBoxButtons b;
    switch (style & 0x0F) {
    case MB_OKCANCEL: b.buttons = {IDOK, IDCANCEL}; break;
    case MB_YESNOCANCEL: b.buttons = {IDYES, IDNO, IDCANCEL}; break;
    case MB_YESNO: b.buttons = {IDYES, IDNO}; break;
    default: b.buttons = {IDOK}; break;
    }
    const int index = int((style >> 8) & 0x0F);
    b.defaultButton = b.buttons.value(index, b.buttons.front());
    // A box without Cancel cannot be closed with Escape on Windows, except a
    // lone OK; here its close box answers the last button.
    b.escapeButton = b.buttons.contains(IDCANCEL) ? IDCANCEL : b.buttons.back();
    return b;
}

void SetMessageBoxPresenter(MessageBoxPresenter p)
{
    presenter() = std::move(p);
}

int MessageBoxA(QWidget *owner, const QString &text, const QString &caption, UINT style)
{
    if (presenter())
        return presenter()(owner, caption, text, style);
    // Nobody to ask (no desktop services installed): the box's default answer.
    qWarning().noquote() << caption << ":" << text;
    return ButtonsForStyle(style).defaultButton;
}

#include "messagebox.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

MessageBoxPresenter &presenter()
{
    static MessageBoxPresenter p;
    return p;
}

QMessageBox::StandardButton standardButton(int id)
{
    switch (id) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon iconForStyle(UINT style)
{
    switch (style & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

int showDesktopBox(QWidget *owner, const QString &caption, const QString &text, UINT style)
{
    const MessageBoxButtons b = ButtonsForStyle(style);
    QMessageBox box(iconForStyle(style), caption, text, QMessageBox::NoButton, owner);
    // Paths and tool output are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    for (int id : b.buttons)
        box.addButton(standardButton(id));
    box.setDefaultButton(standardButton(b.defaultButton));
    box.setEscapeButton(box.button(standardButton(b.escapeButton)));
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    for (int id : b.buttons)
        if (clicked && clicked == box.button(standardButton(id)))
            return id;
    return b.escapeButton;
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
    return showDesktopBox(owner, caption, text, style);
}

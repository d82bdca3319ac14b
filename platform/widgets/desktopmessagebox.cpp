/*
 * Shows a Windows-style message box with Qt. The style's icon bits pick the icon, and
 * ButtonsForStyle supplies the button ids along with the default and escape buttons. Each id maps
 * to a Qt standard button going in, and the clicked button maps back to its id coming out.
 */
#include "platform/messagebox.h"
#include "platform/widgets/desktopservices.h"
#include "platform/widgets/windowplacement.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// Ids other than these four give NoButton.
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
    // Only the icon bits count, so MB_ICONQUESTION combined with button bits still gives Question.
    switch (style & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int ShowDesktopMessageBox(QWidget *owner, const QString &caption, const QString &text, UINT style)
{
    const MessageBoxButtons b = ButtonsForStyle(style);
    QMessageBox box(iconForStyle(style), caption, text, QMessageBox::NoButton, owner);
    // Paths and tool output are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    // Over the window it speaks for, in the middle of the screen without one.
    SetFramePlacement(&box, CentredOverOwner);
    for (int id : b.buttons)
        box.addButton(standardButton(id));
    box.setDefaultButton(standardButton(b.defaultButton));
    box.setEscapeButton(box.button(standardButton(b.escapeButton)));
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    // The clicked button is matched against each of the style's buttons in turn.
    for (int id : b.buttons)
        if (clicked && clicked == box.button(standardButton(id)))
            return id;
    // A box closed without a button click, for example by Escape or the frame, answers the escape
    // id.
    return b.escapeButton;
}

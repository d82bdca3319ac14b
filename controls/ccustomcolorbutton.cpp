/*
 * Holds a COLORREF and fills the whole button with it. A click runs a modal colour dialog; an
 * accepted choice goes through SetColor, which also updates the accessible description, then a
 * repaint and a message to the parent.
 */
#include "controls/ccustomcolorbutton.h"

#include "controls/colorref.h"
#include "platform/messages.h"
#include "platform/messagewindow.h"
#include "platform/widgets/windowtext.h"

#include <QColorDialog>
#include <QPainter>

CCustomColorButton::CCustomColorButton(QWidget *parent)
    : QPushButton(parent)
{
    // paintEvent fills every pixel of rect(), so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Colour"));
    // Sets the accessible description for the starting colour, black.
    SetColor(0);
    connect(this, &QAbstractButton::clicked, this, &CCustomColorButton::OnClicked);
}

CCustomColorButton::~CCustomColorButton() = default;

void CCustomColorButton::SetColor(COLORREF newColor)
{
    color = newColor;
    setAccessibleDescription(ColorRefToQColor(color).name());
}

void CCustomColorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorRefToQColor(color));
}

void CCustomColorButton::OnClicked()
{
    // The widget dialog, not the desktop's: its sixteen custom colours are
    // one set for the whole run, offered by every colour button.
    QColorDialog dialog(ColorRefToQColor(color), window());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SetColor(QColorToColorRef(dialog.selectedColor()));
    // SetColor asks for no repaint, so the new colour is drawn here before the parent hears of it.
    repaint();
    SendMessage(ParentMessageWindow(this), UWM_COLOR_CHANGED, 0, 0);
}

/*
 * Implements the range-checked integer field: textChanged drives OnUpdate, which accepts or rolls
 * back each edit against lastValidText, while Step and the key and focus handlers feed the shared
 * VDEdit handlers.
 */
#include "controls/vdeditnegative.h"

#include "controls/getwindowint.h"
#include "platform/widgets/messagebeep.h"

#include <QKeyEvent>

VDEditNegative::VDEditNegative(int minimum, int maximum, QWidget *parent)
    : QLineEdit(parent),
      VDEdit(this),
      minValue(minimum),
      maxValue(maximum)
{
    setAccessibleName(QStringLiteral("Number"));
    setAccessibleDescription(QStringLiteral("A whole number from %1 to %2").arg(minimum).arg(maximum));
    connect(this, &QLineEdit::textChanged, this, &VDEditNegative::OnUpdate);
}

VDEditNegative::~VDEditNegative() = default;

void VDEditNegative::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The text held on entering focus is the baseline that a rejected edit returns to.
    lastValidText = text();
}

void VDEditNegative::focusOutEvent(QFocusEvent *event)
{
    OnKillFocus();
    QLineEdit::focusOutEvent(event);
}

void VDEditNegative::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        OnLButtonDown();
}

void VDEditNegative::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up: Step(+1); break;
    case Qt::Key_Down: Step(-1); break;
    default: QLineEdit::keyPressEvent(event); return;
    }
    // Taken here, so neither the caret nor the dialog's focus moves.
    event->accept();
}

void VDEditNegative::keyReleaseEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat())
        OnKeyUp();
    QLineEdit::keyReleaseEvent(event);
}

void VDEditNegative::SelectAll()
{
    selectAll();
}

void VDEditNegative::OnUpdate()
{
    if (!validating)
        return;
    const QString now = text();
    const int value = TextToInt(now);
    if (IsInteger(now) && value >= minValue && value <= maxValue) {
        lastValidText = now;
        return;
    }
    // validating is cleared while restoring, so the textChanged signal that setText emits does not
    // run the check again.
    validating = FALSE;
    setText(lastValidText);
    SelectAll();
    validating = TRUE;
    MessageBeep(MB_SIMPLEBEEP);
}

void VDEditNegative::Step(int by)
{
    const int value = TextToInt(text());
    // At the limit nothing happens: with maximum 10 and text "10", Up leaves the text unchanged,
    // while from "9" it becomes "10", selected.
    if (by > 0 ? value >= maxValue : value <= minValue)
        return;
    setText(QString::number(value + by));
    SelectAll();
}

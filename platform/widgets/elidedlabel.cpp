/*
 * Paints the label's text shortened by its font metrics to the contents width, using the elide
 * mode fixed at construction.
 */
#include "platform/widgets/elidedlabel.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(Qt::TextElideMode elideMode, QWidget *parent)
    : QLabel(parent),
      mode(elideMode)
{
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), mode, area.width());
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

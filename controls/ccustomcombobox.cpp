/*
 * Each time the list drops down, measures every item's text in the box's font and turns the widest
 * into a minimum width for the list view.
 */
#include "controls/ccustomcombobox.h"

#include "platform/widgets/droppedlist.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStyle>

// Example: widths 40 and 90, scroll bar 16, "0" 7 gives max(56, 106) + 7 = 113; with no items the
// result is 7.
int DroppedWidthFor(const QList<int> &itemWidths, int scrollBarWidth, int zeroWidth)
{
    int widest = 0;
    for (int width : itemWidths)
        widest = qMax(widest, width + scrollBarWidth);
    return widest + zeroWidth;
}

CCustomComboBox::CCustomComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setAccessibleName(QStringLiteral("Choice"));
}

CCustomComboBox::~CCustomComboBox() = default;

void CCustomComboBox::AdjustDroppedWidth()
{
    const QFontMetrics metrics(font());
    QList<int> widths;
    for (int i = 0; i < count(); ++i)
        widths.append(metrics.horizontalAdvance(itemText(i)));
    requestedWidth = DroppedWidthFor(widths, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this),
                                     metrics.horizontalAdvance(QStringLiteral("0")));
    // The list is never narrower than the box: Qt widens it to the box.
    view()->setMinimumWidth(requestedWidth);
}

int CCustomComboBox::GetDroppedWidth() const
{
    // The list is shown no narrower than the box, even when the items need less.
    return qMax(requestedWidth, width());
}

void CCustomComboBox::showPopup()
{
    AdjustDroppedWidth();
    QComboBox::showPopup();
    // Runs after the base showPopup, so it acts on a list already shown at the width set above.
    FitDroppedList(this);
}

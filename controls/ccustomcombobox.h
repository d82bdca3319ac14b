#pragma once

#include <QComboBox>
#include <QList>

// The drop-down list's width for items of these widths: the widest item plus
// the scroll bar, plus the width of "0" once (that alone when there are none).
int DroppedWidthFor(const QList<int> &itemWidths, int scrollBarWidth, int zeroWidth);

// A combo box whose list is made wide enough for its widest item each time it
// drops down; never narrower than the box itself.
class CCustomComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CCustomComboBox(QWidget *parent = nullptr);
    ~CCustomComboBox() override;

    void AdjustDroppedWidth();
    // The width last asked for, and the width the list gets from it.
    int RequestedDroppedWidth() const { return requestedWidth; }
    int GetDroppedWidth() const;

    void showPopup() override;

private:
    int requestedWidth = 0;
};

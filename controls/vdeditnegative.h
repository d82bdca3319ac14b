#pragma once

#include "controls/vdedit.h"

#include <QLineEdit>

// An integer field with a range fixed at construction. A change that leaves
// no integer in the range (see IsInteger and GetWindowInt) is undone at once:
// the last valid text comes back, all selected, with a beep. Up and Down step
// the value by 1 within the range and go no further.
class VDEditNegative : public QLineEdit, public VDEdit
{
    Q_OBJECT

public:
    VDEditNegative(int minValue, int maxValue, QWidget *parent = nullptr);
    ~VDEditNegative() override;

    QString LastValidText() const { return lastValidText; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void SelectAll() override;

private:
    void OnUpdate();
    void Step(int by);

    BOOL validating = TRUE;
    QString lastValidText;
    const int minValue;
    const int maxValue;
};

#pragma once

#include "platform/wintypes.h"

#include <QPushButton>

// A push button that shows one solid colour and nothing else. A click opens
// the colour dialog on that colour; OK stores the choice, shows it and tells
// the parent with UWM_COLOR_CHANGED (0, 0), even when the colour is the same.
class CCustomColorButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CCustomColorButton(QWidget *parent = nullptr);
    ~CCustomColorButton() override;

    COLORREF GetColor() const { return color; }
    // Shown at the next paint; no repaint is asked for here.
    void SetColor(COLORREF newColor);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void OnClicked();

    COLORREF color = 0;
};

#pragma once

#include "controls/ctooltip.h"
#include "platform/messagewindow.h"
#include "platform/wintypes.h"

#include <QCheckBox>

// Button messages a check button answers (the state is read and set through them).
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;

// Button style bits the round check button reads.
constexpr quint32 BS_LEFTTEXT = 0x0020;
constexpr quint32 BS_RIGHT = 0x0200;
constexpr quint32 BS_CENTER = 0x0300;

// A check button drawn as a round green light: bright when checked, dark
// when not, grey when disabled. It lights up under the mouse, carries its own
// tooltip and tells its parent every click with UWM_CHECK_CLICKED (its id,
// the new state); a state set from outside is not announced.
class CCheckDot : public QCheckBox, public MessageWindow
{
    Q_OBJECT

public:
    explicit CCheckDot(QWidget *parent = nullptr);
    ~CCheckDot() override;

    // Takes the template's style for the button, made owner-drawn: the
    // indicator's side (BS_LEFTTEXT) and the text's alignment.
    void PreSubclassWindow(quint32 windowStyle);
    quint32 Style() const { return buttonStyle; }

    // A null text does nothing.
    void SetToolTipText(const char *text);

    // BM_SETCHECK: 1 and 2 check the button, 0 and 3 or more clear it.
    void SetCheck(int state);
    // BM_GETCHECK: 0 or 1.
    int GetCheck() const;

    BOOL IsHover() const { return hover; }
    const CToolTip &ToolTip() const { return toolTipCtrl; }

    static constexpr int kIndicatorSize = 15;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void nextCheckState() override;

private:
    void OnClicked();
    LRESULT OnMouseLeave();
    LRESULT OnSetCheck(int state);
    LRESULT OnGetCheck() const;
    void DrawItem(QPainter &painter);
    void UpdateAccessibleName();

    quint32 buttonStyle = 0;
    BOOL hover = FALSE;
    int checked = 0;
    BOOL itemDisabled = FALSE;
    BOOL itemPressed = FALSE;
    const int indicatorSize = kIndicatorSize;
    const COLORREF checkedColor = RGB(0, 255, 0);
    const COLORREF uncheckedColor = RGB(0, 127, 0);
    CToolTip toolTipCtrl;
    QString tipText;
};

/*
 * A round check control drawn by hand: a dot filled with one color when checked and another when
 * not, a hover outline, and a caption beside it. The state lives in the checked field and changes
 * on a click or on a BM_SETCHECK message; setChecked only mirrors it to the base class. Each click
 * toggles the state and sends UWM_CHECK_CLICKED, with the control's id and its new state, to the
 * parent's message window. The style bits kept by PreSubclassWindow place the dot left or right
 * and align the caption.
 */
#include "controls/ccheckdot.h"

#include "controls/colorref.h"
#include "platform/messages.h"
#include "platform/widgets/dialogtemplate.h"
#include "platform/widgets/syscolor.h"
#include "platform/widgets/windowtext.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

// An outline 1 pixel wide inside the box (right and bottom exclusive), as
// the window system draws a shape in a rectangle.
QRect outlineBox(const QRect &box)
{
    return box.adjusted(0, 0, -1, -1);
}

} // namespace

CCheckDot::CCheckDot(QWidget *parent)
    : QCheckBox(parent)
{
    // Owner drawn with no other style bits until PreSubclassWindow adds them.
    buttonStyle = BS_OWNERDRAW;
    toolTipCtrl.Create(nullptr);
    // The state is a check box's to a screen reader, but kept here: a click
    // toggles it in OnClicked, not in the base.
    setCheckable(true);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(this, &QAbstractButton::clicked, this, [this] { OnClicked(); });
    // SetCheck sends BM_SETCHECK to the control itself, so setting through the message and setting
    // through the method take one path.
    OnMessage(BM_SETCHECK, [this](WPARAM w, LPARAM) { return OnSetCheck(MessageParam::Number(w)); });
    OnMessage(BM_GETCHECK, [this](WPARAM, LPARAM) { return OnGetCheck(); });
    UpdateAccessibleName();
}

CCheckDot::~CCheckDot() = default;

void CCheckDot::PreSubclassWindow(quint32 windowStyle)
{
    // The low five bits give way to BS_OWNERDRAW; the higher bits, such as BS_LEFTTEXT and the
    // alignment ones, are kept.
    buttonStyle = (windowStyle & ~quint32(0x1F)) | BS_OWNERDRAW;
    update();
}

void CCheckDot::SetToolTipText(const char *text)
{
    // A null text leaves both the tip and the accessible name as they were.
    if (!text)
        return;
    tipText = QString::fromLocal8Bit(text);
    toolTipCtrl.SetTool(this, tipText);
    UpdateAccessibleName();
}

void CCheckDot::SetCheck(int state)
{
    SendMessage(this, BM_SETCHECK, MessageParam::NumberWParam(state), 0);
}

int CCheckDot::GetCheck() const
{
    return int(OnGetCheck());
}

LRESULT CCheckDot::OnSetCheck(int state)
{
    // Indeterminate counts as checked, since only two states are kept; 0 or any other value
    // unchecks.
    checked = (state == BST_CHECKED || state == BST_INDETERMINATE) ? 1 : 0;
    setChecked(checked == 1);
    update();
    return 0;
}

LRESULT CCheckDot::OnGetCheck() const
{
    return checked;
}

void CCheckDot::OnClicked()
{
    // The toggle happens here because nextCheckState does nothing; the parent is told after the
    // repaint is queued.
    checked = checked == 0 ? 1 : 0;
    setChecked(checked == 1);
    update();
    SendMessage(ParentMessageWindow(this), UWM_CHECK_CLICKED, MessageParam::NumberWParam(GetDlgCtrlID(this)),
                MessageParam::NumberLParam(checked));
}

// Empty so the base class does not toggle the state as well; OnClicked alone does.
void CCheckDot::nextCheckState() {}

bool CCheckDot::hitButton(const QPoint &pos) const
{
    // The whole widget takes the click, not just the dot.
    return rect().contains(pos);
}

void CCheckDot::mouseMoveEvent(QMouseEvent *event)
{
    // A press that began elsewhere does not light the button up.
    if ((event->buttons() & Qt::LeftButton) && !hover)
        return;
    // Compared against the widget under the cursor, so anything covering the control counts as
    // leaving it.
    const bool over = QApplication::widgetAt(event->globalPosition().toPoint()) == this;
    // When off the control, hover is cleared and a repaint is asked for on every move; when coming
    // over it, a repaint is asked for only on the change.
    if (!over) {
        hover = FALSE;
        update();
    } else if (!hover) {
        hover = TRUE;
        update();
    }
    QCheckBox::mouseMoveEvent(event);
}

void CCheckDot::leaveEvent(QEvent *event)
{
    OnMouseLeave();
    QCheckBox::leaveEvent(event);
}

LRESULT CCheckDot::OnMouseLeave()
{
    hover = FALSE;
    update();
    return 0;
}

void CCheckDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawItem(painter);
}

void CCheckDot::DrawItem(QPainter &painter)
{
    QRect r = rect();
    // Taken from the button's own down and enabled state for this paint.
    itemPressed = isDown();
    itemDisabled = !isEnabled();

    // The corners the rounded outline leaves show the face, as after an erase.
    painter.fillRect(r, GetSysColor(this, COLOR_BTNFACE));
    if (hover) {
        painter.setBrush(GetSysColor(this, COLOR_BTNHIGHLIGHT));
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRoundedRect(outlineBox(r), 2, 0.5);
    }

    // A margin of 3 pixels on each side for the dot and the caption.
    r.adjust(3, 3, -3, -3);
    const int d = indicatorSize;
    QRect indicator;
    if (buttonStyle & BS_LEFTTEXT) {
        // With BS_LEFTTEXT the dot is d pixels wide at the right edge, and the caption area ends 3
        // pixels before it; only x is set here, and y follows below.
        indicator.setCoords(r.right() + 1 - d, 0, r.right(), 0);
        r.setRight(r.right() - d - 3);
    } else {
        indicator.setCoords(r.left(), 0, r.left() + d - 1, 0);
        r.setLeft(r.left() + d + 3);
    }
    // Truncated toward zero: a box of 20 pixels puts the top at 2.
    const int top = (r.height() - d) / 2 + 2;
    indicator.setTop(top);
    indicator.setBottom(top + d - 1);
    // When pressed, the dot and the caption shift one pixel down and to the right.
    if (itemPressed)
        indicator.translate(1, 1);

    // Disabled overrides both state colors with the shadow color.
    const QColor fill =
        itemDisabled ? GetSysColor(this, COLOR_BTNSHADOW) : ColorRefToQColor(checked ? checkedColor : uncheckedColor);
    painter.setBrush(fill);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(outlineBox(indicator));
    // A second ring, one pixel inside the black one, drawn in the unchecked color.
    painter.setPen(QPen(ColorRefToQColor(uncheckedColor), 1));
    painter.drawEllipse(outlineBox(indicator.adjusted(1, 1, -1, -1)));

    const QString caption = text();
    if (caption.isEmpty())
        return;
    int horizontal = Qt::AlignLeft;
    if ((buttonStyle & 0xF00) == BS_CENTER)
        horizontal = Qt::AlignHCenter;
    else if ((buttonStyle & 0xF00) == BS_RIGHT)
        horizontal = Qt::AlignRight;
    const int flags = horizontal | Qt::AlignTop | Qt::TextWordWrap;
    // Measured with left alignment, then shifted by hand: with an area 100 wide and a caption 60
    // wide, centred gives dx 20 and right gives 40. dy centres it vertically and goes negative
    // when the text is taller than the area.
    QRect bounds = painter.boundingRect(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
    const int dy = (r.height() - bounds.height()) / 2;
    int dx = 0;
    if (horizontal == Qt::AlignHCenter)
        dx = (r.width() - bounds.width()) / 2;
    else if (horizontal == Qt::AlignRight)
        dx = r.width() - bounds.width();
    bounds.translate(dx, dy);
    if (itemPressed)
        bounds.translate(1, 1);
    // Disabled text is drawn twice, a highlight copy one pixel down and to the right under the
    // shadow-colored text.
    if (itemDisabled) {
        painter.setPen(GetSysColor(this, COLOR_BTNHIGHLIGHT));
        painter.drawText(bounds.translated(1, 1), flags, caption);
        painter.setPen(GetSysColor(this, COLOR_BTNSHADOW));
        painter.drawText(bounds, flags, caption);
    } else {
        painter.setPen(GetSysColor(this, COLOR_BTNTEXT));
        painter.drawText(bounds, flags, caption);
    }
}

void CCheckDot::UpdateAccessibleName()
{
    // The caption when there is one, else the tip text, so a dot with no caption still has a name.
    setAccessibleName(text().isEmpty() ? tipText : text());
}

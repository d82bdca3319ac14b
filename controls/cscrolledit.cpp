#include "controls/cscrolledit.h"

#include "platform/widgets/windowtext.h"

#include <QFontMetrics>
#include <QKeyEvent>

const UINT UWM_CHECKTEXT =
    RegisterWindowMessage(QStringLiteral("UWM_CHECKTEXT_MSG-{D53C7065_FD4C_138A_BC72_01A0253651C0}"));

namespace {

// The measure leaves this much of the width to the field's margins.
constexpr int kHorizontalMargin = 6;

} // namespace

CScrollEdit::CScrollEdit(QWidget *parent)
    : QPlainTextEdit(parent),
      VDEdit(this)
{
    setAccessibleName(QStringLiteral("Text"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    // Half the measure's margin on each side, so a line the measure lets
    // pass without a bar fits in the field.
    document()->setDocumentMargin(kHorizontalMargin / 2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    OnMessage(UWM_CHECKTEXT, [this](WPARAM, LPARAM) { return OnCheckText(); });
}

CScrollEdit::~CScrollEdit() = default;

void CScrollEdit::UpdateScrollBars(QString text)
{
    // The client area as the bars now shown leave it; known before the
    // field is first shown, unlike the viewport's geometry.
    const QSize client = maximumViewportSize();
    // Every line, the last one included, ends with a break; a lone "\n" or
    // "\r" breaks a line in the field as "\r\n" does.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    const int breaks = int(text.count(u'\n'));
    if (!text.endsWith(u'\n'))
        text += u'\n';

    const QFontMetrics metrics(font());
    bool horizontalNeeded = false;
    int widest = 0;
    for (qsizetype start = 0; !horizontalNeeded && start < text.size();) {
        const qsizetype end = text.indexOf(u'\n', start);
        widest = qMax(widest, metrics.horizontalAdvance(text.mid(start, end - start)));
        horizontalNeeded = widest >= client.width() - kHorizontalMargin;
        start = end + 1;
    }
    const int textHeight = (breaks + 1) * metrics.height();

    if (BOOL(horizontalNeeded) != horzBarShown) {
        setHorizontalScrollBarPolicy(horizontalNeeded ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        horzBarShown = horizontalNeeded;
    }
    const bool verticalNeeded = textHeight >= client.height();
    if (BOOL(verticalNeeded) != vertBarShown) {
        setVerticalScrollBarPolicy(verticalNeeded ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        vertBarShown = verticalNeeded;
    }
}

void CScrollEdit::focusOutEvent(QFocusEvent *event)
{
    OnKillFocus();
    QPlainTextEdit::focusOutEvent(event);
}

void CScrollEdit::mousePressEvent(QMouseEvent *event)
{
    QPlainTextEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        OnLButtonDown();
}

void CScrollEdit::keyPressEvent(QKeyEvent *event)
{
    PostMessage(this, UWM_CHECKTEXT, 0, 0);
    QPlainTextEdit::keyPressEvent(event);
}

void CScrollEdit::keyReleaseEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat())
        OnKeyUp();
    QPlainTextEdit::keyReleaseEvent(event);
}

void CScrollEdit::SelectAll()
{
    selectAll();
    ensureCursorVisible();
}

LRESULT CScrollEdit::OnCheckText()
{
    UpdateScrollBars(GetWindowText(this));
    return 0;
}

/*
 * Wraps tooltip text to a pixel width and shows it for one control. SetTool stores the text and
 * installs the event filter, UpdateTipText replaces the text later, and eventFilter takes the
 * control's ToolTip event and shows the WrapTipText result instead of the unwrapped property text.
 */
#include "controls/ctooltip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QStringList>
#include <QToolTip>
#include <QWidget>

namespace {

// Breaks one overlong word into pieces no wider than maxWidth.
QStringList splitWord(const QString &word, const QFontMetrics &metrics, int maxWidth)
{
    QStringList pieces;
    QString piece;
    for (const QChar c : word) {
        // A piece is closed only when it is non-empty and adding c would pass maxWidth, so a
        // single character wider than maxWidth still becomes a piece of its own.
        if (!piece.isEmpty() && metrics.horizontalAdvance(piece + c) > maxWidth) {
            pieces.append(piece);
            piece.clear();
        }
        piece += c;
    }
    if (!piece.isEmpty())
        pieces.append(piece);
    return pieces;
}

QStringList wrapLine(const QString &line, const QFontMetrics &metrics, int maxWidth)
{
    if (metrics.horizontalAdvance(line) <= maxWidth)
        return {line};
    QStringList lines;
    QString current;
    // Words are split on single spaces, so a run of spaces gives empty words, and these join back
    // with their spaces while the line fits.
    for (const QString &word : line.split(u' ')) {
        const QString joined = current.isEmpty() ? word : current + u' ' + word;
        if (metrics.horizontalAdvance(joined) <= maxWidth) {
            current = joined;
            continue;
        }
        if (!current.isEmpty())
            lines.append(current);
        current.clear();
        // A word that does not fit beside current is split by character. Every piece but the last
        // becomes a line, and the last stays open so that following words can join it. A word that
        // fits on its own comes back whole as one piece.
        QStringList pieces = splitWord(word, metrics, maxWidth);
        if (!pieces.isEmpty())
            current = pieces.takeLast();
        lines.append(pieces);
    }
    lines.append(current);
    return lines;
}

} // namespace

QString WrapTipText(const QString &text, const QFontMetrics &metrics, int maxWidth)
{
    QStringList out;
    for (const QString &line : text.split(u'\n'))
        out.append(wrapLine(line, metrics, maxWidth));
    return out.join(u'\n');
}

CToolTip::~CToolTip()
{
    if (toolControl)
        toolControl->removeEventFilter(this);
}

BOOL CToolTip::Create(QWidget *dialog, UINT)
{
    ownerWindow = dialog;
    return dialog ? TRUE : FALSE;
}

BOOL CToolTip::SetTool(QWidget *control, const QString &newText)
{
    if (toolControl)
        toolControl->removeEventFilter(this);
    toolControl = control;
    if (!control)
        return FALSE;
    tipText = newText;
    // The property is what screen readers read as the control's description;
    // the tip itself is shown by eventFilter, wrapped.
    control->setToolTip(newText);
    control->installEventFilter(this);
    return TRUE;
}

void CToolTip::UpdateTipText(const QString &newText, QWidget *control)
{
    if (!control || control != toolControl)
        return;
    tipText = newText;
    control->setToolTip(newText);
    if (QToolTip::isVisible() && QToolTip::text() != tipText)
        QToolTip::hideText();
}

bool CToolTip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == toolControl && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString shown = WrapTipText(tipText, QFontMetrics(QToolTip::font()), kToolTipMaxWidth);
        QToolTip::showText(help->globalPos(), shown, toolControl);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

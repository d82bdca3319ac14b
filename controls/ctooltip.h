#pragma once

#include "platform/wintypes.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QFontMetrics;
class QWidget;

// Tips break at each "\n" and wrap at this many pixels.
constexpr int kToolTipMaxWidth = 1000;

// The text as the tip shows it: its own line breaks kept, every line wrapped
// between words (or, for one overlong word, between characters) so that no
// line is wider than maxWidth pixels in metrics.
QString WrapTipText(const QString &text, const QFontMetrics &metrics, int maxWidth);

// One tooltip window, owned by a dialog; shows its text while the mouse rests
// on the one control it was given.
class CToolTip : public QObject
{
    Q_OBJECT

public:
    CToolTip() = default;
    ~CToolTip() override;

    // Makes the tooltip owned by dialog; FALSE without a dialog.
    BOOL Create(QWidget *dialog, UINT style = 0);
    QWidget *GetOwner() const { return ownerWindow; }

    // Attaches the tip to control (replacing an earlier one); FALSE without a control.
    BOOL SetTool(QWidget *control, const QString &text);
    // Changes the text of the tip attached to control.
    void UpdateTipText(const QString &text, QWidget *control);

    QWidget *Tool() const { return toolControl; }
    QString Text() const { return tipText; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> ownerWindow;
    QPointer<QWidget> toolControl;
    QString tipText;
};

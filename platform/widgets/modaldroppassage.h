#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;
class QWindow;

// While a modal dialog runs, the toolkit refuses every drag to the windows it
// blocks. A window that is to take drops all the same (the main window under
// its text dialog) keeps them with a passage for the dialog's life: for the
// X server's drag-and-drop messages to that window alone, the dialog's block
// on it is lifted while the toolkit hands the drag over, and put back as soon
// as the window receives the drag event, before any handler runs. Keys,
// clicks and closing stay with the dialog. Where the window system is not X
// (Wayland, offscreen), the passage does nothing.
class ModalDropPassage : public QObject, public QAbstractNativeEventFilter
{
public:
    ModalDropPassage(QWidget *target, QWidget *modal);
    ~ModalDropPassage() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetOpen(bool open);

    QPointer<QWidget> target;
    QPointer<QWidget> modal;
    QPointer<QWindow> ownTransientParent;
    quint32 xdndAtoms[4] = {};
    bool active = false;
    bool open = false;
};

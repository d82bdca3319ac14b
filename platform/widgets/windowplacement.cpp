#include "platform/widgets/windowplacement.h"

#include "platform/widgets/windowframe.h"
#include "platform/widgets/windowposition.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <utility>

namespace {

// How long a shown owner may take to reach the screen before a window is
// placed without waiting for it any longer.
constexpr int kOwnerMapMs = 2000;
// How long after showing a window is checked for having reached its place.
constexpr int kSettleMs = 3000;
constexpr int kSettleCheckMs = 20;
// The name a window's placer is found by.
const char kPlacerName[] = "vidoriaFramePlacer";

QMargins frameMarginsOf(QWidget *window)
{
    if (std::optional<QMargins> told = WindowFrameMargins(window))
        return *told;
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

QWidget *shownOwner(QWidget *window)
{
    QWidget *owner = window->parentWidget();
    owner = owner ? owner->window() : nullptr;
    return owner && owner->isVisible() ? owner : nullptr;
}

// The owner's outer rectangle once the window system has it on the screen:
// until then the toolkit's idea of where it is may still be its default.
QRect ownerClientRect(QWidget *owner)
{
    if (!WindowSystemTellsGeometry())
        return owner->geometry();
    std::optional<QRect> client = ServerClientRect(owner);
    const QDeadlineTimer deadline(kOwnerMapMs);
    while (!client && !deadline.hasExpired()) {
        QThread::msleep(5);
        client = ServerClientRect(owner);
    }
    return client ? *client : owner->geometry();
}

void moveClientTo(QWidget *window, const QPoint &client)
{
    // move() takes the outer corner as far as the toolkit knows the frame.
    window->move(client - (window->geometry().topLeft() - window->pos()));
}

class FramePlacer : public QObject
{
public:
    FramePlacer(QWidget *w, FramePlacement r, bool unless)
        : QObject(w),
          window(w),
          rule(std::move(r)),
          unlessMoved(unless)
    {
        setObjectName(QLatin1String(kPlacerName));
        w->installEventFilter(this);
    }

    void Replace(FramePlacement r, bool unless)
    {
        rule = std::move(r);
        unlessMoved = unless;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || placed)
            return false;
        if (watched == window) {
            // A window that was put somewhere by its own code keeps that place.
            if (unlessMoved && window->testAttribute(Qt::WA_Moved)) {
                placed = true;
                return false;
            }
            // The window's own show handling may still change its size; the
            // native window's show comes after it, just before the screen.
            if (QWindow *handle = window->windowHandle())
                handle->installEventFilter(this);
        } else if (watched == window->windowHandle()) {
            watched->removeEventFilter(this);
            Place();
        }
        return false;
    }

    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != settleTimer)
            return;
        const std::optional<QRect> client = ServerClientRect(window);
        if (settleDeadline.hasExpired() || !window->isVisible()) {
            stopSettling();
            return;
        }
        if (!client)
            return;
        // The window manager may not have honoured the first request (a
        // frame it told differently): put the frame where the rule said.
        const QMargins margins = frameMarginsOf(window);
        const QPoint outer = client->topLeft() - QPoint(margins.left(), margins.top());
        if (outer == target || ++corrections > 2) {
            stopSettling();
            return;
        }
        moveClientTo(window, target + QPoint(margins.left(), margins.top()));
    }

private:
    void Place()
    {
        placed = true;
        const QMargins margins = frameMarginsOf(window);
        PlacementContext context;
        context.frame = window->size().grownBy(margins);
        QWidget *owner = shownOwner(window);
        if (owner) {
            context.ownerClient = ownerClientRect(owner);
            context.owner = context.ownerClient.marginsAdded(frameMarginsOf(owner));
        }
        QScreen *screen = owner ? QGuiApplication::screenAt(context.owner.center()) : nullptr;
        if (!screen)
            screen = owner ? owner->screen() : window->screen();
        if (!screen)
            return;
        context.screen = screen->geometry();
        context.workArea = screen->availableGeometry();
        target = rule(context);
        moveClientTo(window, target + QPoint(margins.left(), margins.top()));
        if (WindowSystemTellsGeometry()) {
            settleDeadline = QDeadlineTimer(kSettleMs);
            settleTimer = startTimer(kSettleCheckMs);
        }
    }

    void stopSettling()
    {
        killTimer(settleTimer);
        settleTimer = 0;
    }

    QWidget *window;
    FramePlacement rule;
    bool unlessMoved;
    bool placed = false;
    QPoint target;
    int settleTimer = 0;
    int corrections = 0;
    QDeadlineTimer settleDeadline;
};

void setPlacement(QWidget *window, FramePlacement rule, bool unlessMoved)
{
    if (!window || !WindowPositionIsOurs())
        return;
    if (auto *placer = window->findChild<QObject *>(QLatin1String(kPlacerName), Qt::FindDirectChildrenOnly))
        static_cast<FramePlacer *>(placer)->Replace(std::move(rule), unlessMoved);
    else
        new FramePlacer(window, std::move(rule), unlessMoved);
}

} // namespace

QPoint KeptInside(const QRect &frame, const QRect &area)
{
    QPoint at = frame.topLeft();
    at.setX(qMin(at.x(), area.x() + area.width() - frame.width()));
    at.setY(qMin(at.y(), area.y() + area.height() - frame.height()));
    at.setX(qMax(at.x(), area.x()));
    at.setY(qMax(at.y(), area.y()));
    return at;
}

QPoint CentredOverOwner(const PlacementContext &context)
{
    const QRect over = context.owner.isEmpty() ? context.workArea : context.owner;
    const QPoint centre(over.x() + over.width() / 2, over.y() + over.height() / 2);
    const QRect frame(centre - QPoint(context.frame.width() / 2, context.frame.height() / 2), context.frame);
    return KeptInside(frame, context.workArea);
}

QPoint CentredInWorkArea(const PlacementContext &context)
{
    PlacementContext alone = context;
    alone.owner = QRect();
    return CentredOverOwner(alone);
}

QPoint AtOwnerClientOrigin(const PlacementContext &context)
{
    const QPoint origin = context.ownerClient.isEmpty() ? context.workArea.topLeft() : context.ownerClient.topLeft();
    return KeptInside(QRect(origin, context.frame), context.workArea);
}

void SetFramePlacement(QWidget *window, FramePlacement rule)
{
    setPlacement(window, std::move(rule), false);
}

void SetDefaultFramePlacement(QWidget *window, FramePlacement rule)
{
    setPlacement(window, std::move(rule), true);
}

QRect RealFrameRect(QWidget *window)
{
    if (const std::optional<QRect> client = ServerClientRect(window))
        return client->marginsAdded(frameMarginsOf(window));
    return window->frameGeometry();
}

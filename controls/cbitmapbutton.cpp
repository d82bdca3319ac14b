/*
 * Draws a button from up to four pictures, chosen at each paint by its enabled, pressed and
 * focused state. AutoLoad fetches the up picture at once through a loader shared by every button,
 * and marks the other three as pending. Bitmap fetches a pending picture on its first paint, and a
 * null picture falls back to up. SetBitmapLoader replaces the loader for all buttons.
 */
#include "controls/cbitmapbutton.h"

#include "platform/widgets/skinbitmaps.h"

#include <QEvent>
#include <QPainter>

namespace {

CBitmapButton::BitmapLoader &loaderSlot()
{
    // A function-local static, so the default loader is in place at its first use, whatever the
    // order of static initialisation.
    static CBitmapButton::BitmapLoader loader = LoadSkinBitmap;
    return loader;
}

QSize logicalSize(const QPixmap &pixmap)
{
    // Pixels divided by the device pixel ratio: a 64x32 pixmap at ratio 2 takes 32x16 logical
    // pixels.
    return (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
}

} // namespace

void CBitmapButton::SetBitmapLoader(BitmapLoader loader)
{
    loaderSlot() = loader;
}

CBitmapButton::CBitmapButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

BOOL CBitmapButton::LoadBitmaps(const QPixmap &up, const QPixmap &down, const QPixmap &focused, const QPixmap &disabled)
{
    bitmaps[Up] = up;
    bitmaps[Down] = down;
    bitmaps[Focused] = focused;
    bitmaps[Disabled] = disabled;
    // Pictures given here replace anything AutoLoad had left to fetch later.
    for (bool &p : pending)
        p = false;
    update();
    return up.isNull() ? FALSE : TRUE;
}

BOOL CBitmapButton::AutoLoad()
{
    autoName = text();
    // Drawn for the screen's pixel ratio, so the picture stays sharp when scaled.
    autoRatio = devicePixelRatioF();
    const QPixmap up = loaderSlot() ? loaderSlot()(autoName + QLatin1String("U"), autoRatio) : QPixmap();
    const BOOL loaded = LoadBitmaps(up);
    // The other states wait to be fetched only when the up picture was found; otherwise none of
    // them is ever asked for.
    for (State state : {Down, Focused, Disabled})
        pending[state] = loaded == TRUE;
    if (loaded)
        SizeToContent();
    return loaded;
}

void CBitmapButton::SizeToContent()
{
    if (!bitmaps[Up].isNull())
        resize(logicalSize(bitmaps[Up]));
}

QSize CBitmapButton::sizeHint() const
{
    return bitmaps[Up].isNull() ? QAbstractButton::sizeHint() : logicalSize(bitmaps[Up]);
}

CBitmapButton::State CBitmapButton::ShownState() const
{
    if (!isEnabled())
        return Disabled;
    if (isDown())
        return Down;
    if (hasFocus())
        return Focused;
    return Up;
}

const QPixmap &CBitmapButton::Bitmap(State state)
{
    if (pending[state]) {
        static const char *const suffixes[] = {"U", "D", "F", "X"};
        // Cleared before the load, so a missing picture is asked for once and then stays null,
        // falling back to up.
        pending[state] = false;
        if (loaderSlot())
            bitmaps[state] = loaderSlot()(autoName + QLatin1String(suffixes[state]), autoRatio);
    }
    return bitmaps[state];
}

bool CBitmapButton::event(QEvent *event)
{
    // A disabled control takes no mouse input: the click goes on to the
    // window under it, where a disabled QAbstractButton would swallow it.
    if (!isEnabled()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu: return QWidget::event(event);
        default: break;
        }
    }
    return QAbstractButton::event(event);
}

void CBitmapButton::paintEvent(QPaintEvent *)
{
    const State state = ShownState();
    const QPixmap &shown = Bitmap(state);
    const QPixmap &pixmap = shown.isNull() ? bitmaps[Up] : shown;
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(QPoint(0, 0), pixmap);
}

#include "controls/cbitmapbutton.h"

#include "platform/widgets/skinbitmaps.h"

#include <QPainter>

namespace {

CBitmapButton::BitmapLoader &loaderSlot()
{
    static CBitmapButton::BitmapLoader loader = LoadSkinBitmap;
    return loader;
}

QSize logicalSize(const QPixmap &pixmap)
{
    return (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
}

} // namespace

void CBitmapButton::SetBitmapLoader(BitmapLoader loader)
{
    loaderSlot() = loader;
}

CBitmapButton::CBitmapButton(QWidget *parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

BOOL CBitmapButton::LoadBitmaps(const QPixmap &up, const QPixmap &down, const QPixmap &focused,
                                const QPixmap &disabled)
{
    bitmaps[Up] = up;
    bitmaps[Down] = down;
    bitmaps[Focused] = focused;
    bitmaps[Disabled] = disabled;
    update();
    return up.isNull() ? FALSE : TRUE;
}

BOOL CBitmapButton::AutoLoad()
{
    const QString name = text();
    // Drawn for the screen's pixel ratio, so the picture stays sharp when scaled.
    const qreal ratio = devicePixelRatioF();
    auto load = [&](const char *suffix) {
        return loaderSlot() ? loaderSlot()(name + QLatin1String(suffix), ratio) : QPixmap();
    };
    const BOOL loaded = LoadBitmaps(load("U"), load("D"), load("F"), load("X"));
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

void CBitmapButton::paintEvent(QPaintEvent *)
{
    const State state = ShownState();
    const QPixmap &pixmap = bitmaps[state].isNull() ? bitmaps[Up] : bitmaps[state];
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(QPoint(0, 0), pixmap);
}

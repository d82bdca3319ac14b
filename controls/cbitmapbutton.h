#pragma once

#include "platform/wintypes.h"

#include <QAbstractButton>
#include <QPixmap>

// A button drawn entirely by four pictures: up, down (pressed), focused and
// disabled, and sized to them.
class CBitmapButton : public QAbstractButton
{
    Q_OBJECT

public:
    // Where AutoLoad finds the picture of a name ("BITMAP_PLAYU"); a null
    // pixmap when there is none. The program's own pictures unless set.
    using BitmapLoader = QPixmap (*)(const QString &name, qreal devicePixelRatio);
    static void SetBitmapLoader(BitmapLoader loader);

    explicit CBitmapButton(QWidget *parent = nullptr);

    // Pictures for the four states; a missing one falls back to up.
    BOOL LoadBitmaps(const QPixmap &up, const QPixmap &down = QPixmap(), const QPixmap &focused = QPixmap(),
                     const QPixmap &disabled = QPixmap());
    // Loads the four pictures named by the button's text with "U", "D", "F"
    // and "X" added, and takes the size of the up picture. FALSE when the up
    // picture is missing.
    BOOL AutoLoad();
    void SizeToContent();

    QSize sizeHint() const override;

    enum State { Up, Down, Focused, Disabled };
    State ShownState() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Drawn on first use: a window of sixteen buttons shows only their up states at first.
    const QPixmap &Bitmap(State state);

    QPixmap bitmaps[4];
    QString autoName;
    qreal autoRatio = 1.0;
    bool pending[4] = {};
};

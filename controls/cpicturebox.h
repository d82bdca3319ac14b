#pragma once

#include "core/picture/pictureview.h"
#include "platform/wintypes.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

// Shows one picture (a file, or the built-in picture for a refused file) in
// one of four draw modes; in fit mode the bars around the picture are filled
// with the program's background colour.
class CPictureBox : public QWidget, public PictureView
{
    Q_OBJECT

public:
    enum DrawMode {
        DRAW_NATURAL = 0,  // natural size at the top-left corner
        DRAW_CENTERED = 1, // natural size, centred (cut when larger)
        DRAW_STRETCH = 2,  // stretched to the whole box
        DRAW_FIT = 3,      // proportions kept, bars in the background colour
    };

    // The resource path of the built-in picture (bitmap 1599).
    static const QString kDefaultPictureResource;

    explicit CPictureBox(QWidget *parent = nullptr);
    ~CPictureBox() override;

    // TRUE when the file was loaded as a picture. An empty path only drops the
    // current picture (no repaint, the default flag unchanged).
    BOOL LoadPicture(const QString &path) override;
    void RepaintPicture() override { update(); }
    // TRUE when the built-in picture was loaded; the default flag is set either way.
    BOOL LoadDefaultPicture();
    // Takes effect at the next paint; the caller repaints if needed.
    void SetDrawMode(int mode);
    int IsShowingDefaultPicture() const { return showingDefault; }

    int GetDrawMode() const { return drawMode; }
    // The picture as shown (colour profile applied, upright); null when none
    // is usable.
    const QImage &GetImage() const { return image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BOOL TakeImage(const QImage &loaded);
    const QImage &ScaledImage(const QSize &size);

    int showingDefault = 0;
    QImage image;
    int drawMode = DRAW_CENTERED;

    // The picture at the size last drawn, so a repaint of an unchanged box
    // does no scaling.
    QImage scaled;
};

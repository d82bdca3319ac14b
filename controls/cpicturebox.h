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
    // The whole picture (colour profile applied, upright), read in full first
    // when the box holds only a copy at its own size; null when none is usable.
    const QImage &GetImage();
    // Whether the box holds a picture, whole or at its own size: GetImage is
    // null exactly when this is false, without reading the picture again.
    bool HasPicture() const { return !image.isNull(); }
    // Bytes of the pictures the box holds now.
    qsizetype HeldBytes() const { return image.sizeInBytes() + scaled.sizeInBytes(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BOOL Read(const QString &path);
    void Drop();
    // The size a picture of pictureSize is drawn at in fit mode; invalid in
    // the other modes, which show the picture's own pixels.
    QSize FitSize() const;
    // Reads the picture again from its file when the copy held has less
    // detail than size needs, as after the box has grown.
    void EnsureDetail(const QSize &size);
    const QImage &ScaledImage(const QSize &size);

    int showingDefault = 0;
    QString source;
    // The upright size of the whole picture.
    QSize pictureSize;
    // The picture, or a copy of it at the size the box showed it when
    // loaded (reduced): a large photograph is decoded to no more pixels
    // than the box can show.
    QImage image;
    bool reduced = false;
    int drawMode = DRAW_CENTERED;

    // The picture at the size last drawn, so a repaint of an unchanged box
    // does no scaling.
    QImage scaled;
};

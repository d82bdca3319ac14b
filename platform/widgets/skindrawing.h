#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QSvgRenderer;

// One of the program's vector pictures (resources/artwork), drawn at any
// size. The program draws with it, and so does the build step that draws
// the pictures ahead at a pixel ratio of 1 (drawnpictures.h), so that both
// give the same pixels.
class SkinDrawing
{
public:
    // Loads the drawing embedded under that resource name ("1500",
    // "BITMAP_PLAYU", "102"); invalid when there is none, without the
    // renderer's warning about it.
    explicit SkinDrawing(const QString &name);
    ~SkinDrawing();

    bool IsValid() const { return renderer != nullptr; }
    // Its size in pixels at a pixel ratio of 1.
    QSize Size() const;
    // The drawing scaled to fill an image of that many pixels, on transparency.
    QImage Draw(const QSize &pixels) const;

private:
    std::unique_ptr<QSvgRenderer> renderer;
};

// The name of the icon among the drawings, and the sides it is drawn at:
// the sizes desktops ask for.
inline constexpr char kSkinIconName[] = "102";
inline constexpr int kSkinIconSides[] = {16, 22, 24, 32, 48, 64, 128, 256};

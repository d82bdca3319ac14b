#include "controls/cpicturebox.h"

#include "core/appsettings.h"
#include "core/picture/picturefile.h"

#include <QColor>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>

#include <algorithm>

// The built-in picture lives in a static library, whose resource initialiser
// the linker would drop unless something refers to it.
static void InitDefaultPictureResource()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(defaultpicture);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

// The background colour is red first (0x00RRGGBB); QColor takes it as is.
QColor BackgroundColor()
{
    const int c = BackgroundColorRgb();
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

struct FitLayout
{
    QRect picture;
    QRect strips[2];
};

FitLayout ComputeFit(int W, int H, int w, int h)
{
    FitLayout fit;
    const double clientAspect = double(W) / double(H);
    const double imageAspect = double(w) / double(h);
    int drawW;
    int drawH;
    if (imageAspect < clientAspect) {
        drawH = H;
        drawW = int(imageAspect * H + 0.5);
        fit.strips[0] = QRect(0, 0, W / 2 - drawW / 2, H);
        fit.strips[1] = QRect(W / 2 + drawW / 2, 0, W - W / 2 - drawW / 2, H);
    } else {
        drawW = W;
        drawH = int(W / imageAspect + 0.5);
        const int bar = H / 2 - drawH / 2;
        fit.strips[0] = QRect(0, 0, W, bar);
        // With an odd height and an even picture height a bottom bar of the
        // top bar's height would leave the last row unpainted; run it from
        // the picture's lower edge to the bottom instead.
        const int bottom = std::min(H - bar, bar + drawH);
        fit.strips[1] = QRect(0, bottom, W, H - bottom);
    }
    fit.picture = QRect(W / 2 - drawW / 2, H / 2 - drawH / 2, drawW, drawH);
    return fit;
}

} // namespace

const QString CPictureBox::kDefaultPictureResource = QStringLiteral(":/bitmaps/1599.png");

CPictureBox::CPictureBox(QWidget *parent)
    : QWidget(parent)
{
    InitDefaultPictureResource();
}

CPictureBox::~CPictureBox() = default;

void CPictureBox::Drop()
{
    source.clear();
    pictureSize = QSize();
    image = QImage();
    scaled = QImage();
    reduced = false;
}

QSize CPictureBox::FitSize() const
{
    if (drawMode != DRAW_FIT || width() <= 0 || height() <= 0 || pictureSize.isEmpty())
        return QSize();
    const QSize size = ComputeFit(width(), height(), pictureSize.width(), pictureSize.height()).picture.size();
    return size.isEmpty() ? QSize() : size;
}

BOOL CPictureBox::Read(const QString &path)
{
    Drop();
    source = path;
    pictureSize = PictureFileSize(path);
    const QSize shown = FitSize();
    reduced = shown.isValid() && shown.width() < pictureSize.width() && shown.height() < pictureSize.height();
    image = reduced ? ReadPictureFileAt(path, shown) : ReadPictureFile(path);
    // What was decoded in full is the truth about the picture's size.
    if (!reduced)
        pictureSize = image.size();
    return image.isNull() ? FALSE : TRUE;
}

void CPictureBox::EnsureDetail(const QSize &size)
{
    if (!reduced || (size.width() <= image.width() && size.height() <= image.height()))
        return;
    const bool whole = size.width() >= pictureSize.width() || size.height() >= pictureSize.height();
    const QImage again = whole ? ReadPictureFile(source) : ReadPictureFileAt(source, size);
    // The file may have gone since: the copy in hand is better than none.
    if (again.isNull())
        return;
    image = again;
    scaled = QImage();
    reduced = !whole;
    if (whole)
        pictureSize = image.size();
}

const QImage &CPictureBox::GetImage()
{
    EnsureDetail(pictureSize);
    return image;
}

BOOL CPictureBox::LoadPicture(const QString &path)
{
    Drop();
    if (path.isEmpty())
        return FALSE;
    const BOOL result = Read(path);
    update();
    showingDefault = 0;
    return result;
}

BOOL CPictureBox::LoadDefaultPicture()
{
    const BOOL result = Read(kDefaultPictureResource);
    update();
    showingDefault = 1;
    return result;
}

void CPictureBox::SetDrawMode(int mode)
{
    drawMode = mode;
}

const QImage &CPictureBox::ScaledImage(const QSize &size)
{
    if (size == image.size())
        return image;
    if (scaled.size() != size)
        scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return scaled;
}

void CPictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int W = width();
    const int H = height();
    if (image.isNull()) {
        painter.fillRect(0, 0, W, H, BackgroundColor());
        return;
    }
    if (drawMode != DRAW_FIT)
        EnsureDetail(pictureSize);
    const int w = image.width();
    const int h = image.height();
    switch (drawMode) {
    case DRAW_NATURAL: painter.drawImage(0, 0, image); break;
    case DRAW_CENTERED: painter.drawImage(W / 2 - w / 2, H / 2 - h / 2, image); break;
    case DRAW_STRETCH:
        if (W > 0 && H > 0)
            painter.drawImage(0, 0, ScaledImage(QSize(W, H)));
        break;
    case DRAW_FIT: {
        // Laid out by the whole picture's size, so a reduced copy lands on
        // exactly the pixels the whole one would.
        const FitLayout fit = ComputeFit(W, H, pictureSize.width(), pictureSize.height());
        EnsureDetail(fit.picture.size());
        const QColor background = BackgroundColor();
        for (const QRect &strip : fit.strips) {
            if (!strip.isEmpty())
                painter.fillRect(strip, background);
        }
        if (!fit.picture.isEmpty())
            painter.drawImage(fit.picture.topLeft(), ScaledImage(fit.picture.size()));
        break;
    }
    default: break;
    }
}

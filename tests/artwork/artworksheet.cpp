// Draws every picture onto one sheet for looking at: the main window put
// together from the skin at its first size, then each button's four states,
// then the icon at the sizes desktops use.
//   artwork-sheet OUTPUT.png [PIXEL-RATIO]   (default ratio 2)
#include "platform/widgets/skinbitmaps.h"
#include "tests/artwork/artworkcatalog.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <algorithm>

namespace {

// The device pixel ratio for every picture loaded and for the sheet itself; main sets it once from
// the second argument, before drawing.
qreal g_ratio = 2.0;

// Draws the first size.width() x size.height() logical pixels of a picture,
// cut as the window cuts the strips.
void Cut(QPainter &painter, const QString &name, int x, int y, QSize size = QSize())
{
    // The pixmap holds g_ratio physical pixels per logical one, so the source rectangle is scaled
    // up: at ratio 2 a 23 x 11 corner is read as 46 x 22 pixels and drawn into 23 x 11.
    const QPixmap pixmap = LoadSkinBitmap(name, g_ratio);
    // Without a size the whole picture is drawn; with one, only its leading part, as when the
    // 1600-wide title strip is cut to 541.
    if (!size.isValid())
        size = SkinBitmapSize(name);
    painter.drawPixmap(QRectF(x, y, size.width(), size.height()), pixmap,
                       QRectF(0, 0, size.width() * g_ratio, size.height() * g_ratio));
}

// The window of 541 x 608 pixels as its layout first places the controls
// (a dialog unit of 1.5 x 1.625 pixels, the 1280x720 preset).
void DrawWindow(QPainter &painter, int left, int top)
{
    const int width = 541, height = 608;
    painter.save();
    painter.translate(left, top);
    painter.setClipRect(0, 0, width, height);
    painter.fillRect(0, 0, width, height, QColor(1, 75, 140));
    Cut(painter, QStringLiteral("1500"), 0, 0, QSize(width, 63));
    // Centred: 541 / 2 - 176 / 2 = 182.
    Cut(painter, QStringLiteral("1501"), width / 2 - 176 / 2, 37);

    const QRect picture(35, 159, 471, 265);
    // Here pl = 35, pt = 159, pr = 506 and pb = 424; the 23-wide corners and edges sit outside the
    // picture, 11 above and 42 below, so the top-left corner lands at (12, 148).
    const int pl = picture.left(), pt = picture.top(), pr = pl + picture.width(), pb = pt + picture.height();
    Cut(painter, QStringLiteral("1502"), pl - 23, pt - 11);
    Cut(painter, QStringLiteral("1503"), pr, pt - 11);
    Cut(painter, QStringLiteral("1504"), pr, pb);
    Cut(painter, QStringLiteral("1505"), pl - 23, pb);
    Cut(painter, QStringLiteral("1506"), pl, pt - 11, QSize(picture.width(), 11));
    Cut(painter, QStringLiteral("1507"), pr, pt, QSize(23, picture.height()));
    Cut(painter, QStringLiteral("1508"), pl, pb, QSize(picture.width(), 42));
    Cut(painter, QStringLiteral("1509"), pl - 23, pt, QSize(23, picture.height()));
    painter.fillRect(picture, QColor(0, 0, 0));

    Cut(painter, QStringLiteral("BITMAP_MINIMIZEU"), 457, 0);
    Cut(painter, QStringLiteral("BITMAP_MAXIMIZEF"), 484, 0);
    Cut(painter, QStringLiteral("BITMAP_EXITU"), 511, 0);
    // The steps sit 76 above the picture's top: 58 + 159 - 134 = 83.
    const int stepTop = 58 + pt - 134;
    Cut(painter, QStringLiteral("BITMAP_STEP1CHECKEDU"), 33, stepTop);
    Cut(painter, QStringLiteral("BITMAP_STEP2UNCHECKEDF"), 192, stepTop);
    Cut(painter, QStringLiteral("BITMAP_STEP3UNCHECKEDU"), 351, stepTop);
    Cut(painter, QStringLiteral("BITMAP_PLAYU"), width / 2 - 106 / 2 - 2, pb);
    // createTop is 608 - 64 - 15 = 529, so Save As is drawn at y 481 and the white bar standing
    // for the path field at (131, 487), 380 wide.
    const int createTop = height - 64 - 15;
    Cut(painter, QStringLiteral("BITMAP_CREATEVIDOREELU"), width / 2 - 201 / 2 - 3, createTop);
    Cut(painter, QStringLiteral("BITMAP_SAVEASU"), 20, createTop - 48);
    painter.fillRect(QRect(131, createTop - 42, width - 121 - 40, 23), Qt::white);
    Cut(painter, QStringLiteral("BITMAP_OPTIONSU"), 463, 568);
    Cut(painter, QStringLiteral("BITMAP_HELPU"), 501, 568);
    painter.restore();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: artwork-sheet OUTPUT.png [PIXEL-RATIO]\n";
        return 2;
    }
    if (args.size() > 2)
        g_ratio = std::max(0.5, args[2].toDouble());

    const int gap = 12, windowWidth = 541, windowHeight = 608;
    const QList<ArtworkPicture> buttons = ArtworkButtons();
    int gridWidth = 0, gridHeight = 0;
    for (const ArtworkPicture &button : buttons) {
        // Four state columns of the widest button set the grid's width, 4 x (201 + 12) = 852; the
        // row heights with gaps add up to 1058.
        gridWidth = std::max(gridWidth, 4 * (button.size.width() + gap));
        gridHeight += button.size.height() + gap;
    }
    // That gives 12 + 541 + 24 + 852 = 1429 by 12 + max(908, 1058) = 1070 logical pixels; the
    // extra 300 under the window hold the icon row, at most 128 tall.
    const QSize sheet(gap + windowWidth + 2 * gap + gridWidth, gap + std::max(windowHeight + 300, gridHeight));
    QImage image(sheet * g_ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(g_ratio);
    image.fill(QColor(128, 128, 128));
    QPainter painter(&image);

    DrawWindow(painter, gap, gap);
    // The icon row starts below the window at y 12 + 608 + 24 = 644, each size followed by a gap.
    int x = gap, y = gap + windowHeight + 2 * gap;
    for (const int side : {16, 24, 32, 48, 128}) {
        painter.drawPixmap(x, y, LoadSkinIcon(QStringLiteral("102")).pixmap(QSize(side, side), g_ratio));
        x += side + gap;
    }

    x = gap + windowWidth + 2 * gap;
    y = gap;
    for (const ArtworkPicture &button : buttons) {
        int column = x;
        for (const char *state : kButtonStates) {
            Cut(painter, button.name + QLatin1String(state), column, y);
            column += button.size.width() + gap;
        }
        y += button.size.height() + gap;
    }
    painter.end();
    // QImage::save picks the format from the file's suffix; the exit status is 1 if saving fails.
    return image.save(args[1]) ? 0 : 1;
}

// The skin, button and icon pictures: their sizes at pixel ratios 1 and 2,
// the pieces meeting where the window puts them side by side, and button
// states that can be told apart.
#include "platform/widgets/drawnpictures.h"
#include "platform/widgets/skinbitmaps.h"
#include "platform/widgets/skindrawing.h"
#include "tests/artwork/artworkcatalog.h"

#include <QImage>
#include <QLoggingCategory>
#include <QtTest>

#include <cmath>

namespace {

// What the window fills behind the skin, RGB(1, 75, 140).
const QRgb kBackground = qRgb(1, 75, 140);
// The colour of the focus ring.
const QRgb kFocus = qRgb(0xff, 0xc9, 0x3c);

QImage Picture(const QString &name, qreal ratio)
{
    return LoadSkinBitmap(name, ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

double Luminance(QRgb c)
{
    return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c);
}

// Mean and spread of the luminance over the whole picture.
void LuminanceStats(const QImage &image, double *mean, double *spread)
{
    double sum = 0, squares = 0;
    const double n = double(image.width()) * image.height();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double l = Luminance(image.pixel(x, y));
            sum += l;
            squares += l * l;
        }
    }
    *mean = sum / n;
    *spread = std::sqrt(std::max(0.0, squares / n - *mean * *mean));
}

int DifferingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += Near(a.pixel(x, y), b.pixel(x, y), 8) ? 0 : 1;
    }
    return count;
}

bool HasNear(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Near(image.pixel(x, y), colour, 24))
                return true;
        }
    }
    return false;
}

enum Edge { Left, Top, Right, Bottom };

// The device pixels along one outer edge of a picture, top to bottom or left to right.
QList<QRgb> EdgePixels(const QImage &image, Edge edge)
{
    QList<QRgb> pixels;
    const bool column = edge == Left || edge == Right;
    const int length = column ? image.height() : image.width();
    const int at = edge == Right ? image.width() - 1 : edge == Bottom ? image.height() - 1 : 0;
    for (int i = 0; i < length; ++i)
        pixels.append(column ? image.pixel(at, i) : image.pixel(i, at));
    return pixels;
}

// Collects what the SVG renderer complains about (an element or attribute
// it does not draw), so a drawing cannot silently lose a part.
QStringList g_svgWarnings;
QtMessageHandler g_previousHandler = nullptr;

void CatchSvgWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (context.category && QByteArray(context.category).startsWith("qt.svg"))
        g_svgWarnings.append(text);
    else if (g_previousHandler)
        g_previousHandler(type, context, text);
}

} // namespace

Q_DECLARE_METATYPE(Edge)

class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { g_previousHandler = qInstallMessageHandler(CatchSvgWarnings); }
    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }

    void sizeAtRatiosOneAndTwo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        for (const ArtworkPicture &picture : ArtworkAll())
            QTest::newRow(qPrintable(picture.name)) << picture.name << picture.size;
    }
    void sizeAtRatiosOneAndTwo()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        g_svgWarnings.clear();
        QCOMPARE(SkinBitmapSize(name), size);
        for (const qreal ratio : {1.0, 2.0}) {
            const QPixmap pixmap = LoadSkinBitmap(name, ratio);
            QCOMPARE(pixmap.size(), size * ratio);
            QCOMPARE(pixmap.devicePixelRatio(), ratio);
            QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(size));
            // The window copies skin and buttons opaquely: nothing may show through.
            if (name != QLatin1String("102")) {
                const QImage image = pixmap.toImage();
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        if (qAlpha(image.pixel(x, y)) != 255)
                            QFAIL(qPrintable(QStringLiteral("see-through at %1, %2").arg(x).arg(y)));
                    }
                }
            }
        }
        QVERIFY2(g_svgWarnings.isEmpty(), qPrintable(g_svgWarnings.join(QLatin1Char('\n'))));
    }

    void iconAtDesktopSizes()
    {
        const QIcon icon = LoadSkinIcon(QStringLiteral("102"));
        QVERIFY(!icon.isNull());
        for (const int side : {16, 32, 48, 256}) {
            QVERIFY(icon.availableSizes().contains(QSize(side, side)));
            const QImage image = icon.pixmap(side, side).toImage();
            QVERIFY(qAlpha(image.pixel(side / 2, side / 2)) == 255); // drawn, not blank
        }
    }

    // At a pixel ratio of 1 the window shows the pictures the build drew:
    // every one of them is there, and each is the drawing as drawn now.
    void drawnAtTheBuildAsDrawnNow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("pixels");
        for (const ArtworkPicture &picture : ArtworkAll()) {
            if (picture.name != QLatin1String("102"))
                QTest::newRow(qPrintable(picture.name)) << picture.name << picture.size;
        }
        for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QStringLiteral("icon %1").arg(side)))
                << QStringLiteral("102") << QSize(side, side);
    }
    void drawnAtTheBuildAsDrawnNow()
    {
        QFETCH(QString, name);
        QFETCH(QSize, pixels);
        QVERIFY2(!DrawnPicture(name, pixels).isNull(), "the build drew no such picture");
        const QPixmap shown =
            name == QLatin1String("102") ? LoadSkinIcon(name).pixmap(pixels) : LoadSkinBitmap(name, 1.0);
        QCOMPARE(shown.size(), pixels);
        const QImage expected = SkinDrawing(name).Draw(pixels).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32), expected);
    }

    void missingPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no such bitmap") << QStringLiteral("1510");
        QTest::newRow("button without a state") << QStringLiteral("BITMAP_PLAY");
        QTest::newRow("empty") << QString();
    }
    void missingPicture()
    {
        QFETCH(QString, name);
        QCOMPARE(SkinBitmapSize(name), QSize(0, 0));
        QVERIFY(LoadSkinBitmap(name, 1.0).isNull());
        QVERIFY(LoadSkinIcon(name).isNull());
    }

    // The strips are cut to the picture's length, never stretched: wherever
    // the cut falls, the strip must end as it began.
    void stripsAreTheSameAlong_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("from"); // logical pixels along the strip
        QTest::newRow("frame top") << QStringLiteral("1506") << true << 0;
        QTest::newRow("frame bottom") << QStringLiteral("1508") << true << 0;
        QTest::newRow("frame right") << QStringLiteral("1507") << false << 0;
        QTest::newRow("frame left") << QStringLiteral("1509") << false << 0;
        // Past the icon and the name the title strip is the two bands alone.
        QTest::newRow("title strip") << QStringLiteral("1500") << true << 200;
    }
    void stripsAreTheSameAlong()
    {
        QFETCH(QString, name);
        QFETCH(bool, horizontal);
        QFETCH(int, from);
        for (const int ratio : {1, 2}) {
            const QImage image = Picture(name, ratio);
            const int length = horizontal ? image.width() : image.height();
            const int across = horizontal ? image.height() : image.width();
            for (int i = from * ratio + 1; i < length; ++i) {
                for (int j = 0; j < across; ++j) {
                    const QRgb first = horizontal ? image.pixel(from * ratio, j) : image.pixel(j, from * ratio);
                    const QRgb here = horizontal ? image.pixel(i, j) : image.pixel(j, i);
                    if (!Near(first, here, 2))
                        QFAIL(qPrintable(
                            QStringLiteral("ratio %1: differs at %2 along, %3 across").arg(ratio).arg(i).arg(j)));
                }
            }
        }
    }

    // Where the window puts two pieces side by side, the edge of one carries
    // on what the edge of the other shows (then the window's background,
    // where the neighbour ends first).
    void piecesMeet_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<Edge>("edge");
        QTest::addColumn<QString>("neighbour");
        QTest::addColumn<Edge>("neighbourEdge");
        QTest::addColumn<int>("offset"); // where along the neighbour's edge the piece starts

        QTest::newRow("top-left and top") << "1502" << Right << "1506" << Left << 0;
        QTest::newRow("top and top-right") << "1503" << Left << "1506" << Right << 0;
        QTest::newRow("top-right and right") << "1503" << Bottom << "1507" << Top << 0;
        QTest::newRow("right and bottom-right") << "1504" << Top << "1507" << Bottom << 0;
        QTest::newRow("bottom-right and bottom") << "1504" << Left << "1508" << Right << 0;
        QTest::newRow("bottom and bottom-left") << "1505" << Right << "1508" << Left << 0;
        QTest::newRow("bottom-left and left") << "1505" << Top << "1509" << Bottom << 0;
        QTest::newRow("left and top-left") << "1502" << Bottom << "1509" << Top << 0;
        // The tab stands at 37 over the title strip's blue band and the background.
        QTest::newRow("preview tab on the title strip") << "1501" << Left << "1500" << Left << 37;
        QTest::newRow("preview tab, right side") << "1501" << Right << "1500" << Right << 37;
        // The title buttons stand at the top of the dark band, anywhere along
        // it; Play and Pause with their top on the picture's bottom edge, over
        // the frame's bottom strip and the background below it. Both strips
        // are the same all along, so their far end stands for any place.
        const struct
        {
            QStringList buttons;
            QString strip;
        } standing[] = {
            {{"BITMAP_MINIMIZE", "BITMAP_MAXIMIZE", "BITMAP_RESTORE", "BITMAP_EXIT"}, "1500"},
            {{"BITMAP_PLAY", "BITMAP_PAUSE"}, "1508"},
        };
        for (const auto &group : standing) {
            for (const QString &button : group.buttons) {
                for (const char *state : kButtonStates) {
                    const QString name = button + QLatin1String(state);
                    for (const Edge edge : {Left, Right}) {
                        const QString row =
                            QStringLiteral("%1 on %2, %3 side").arg(name, group.strip, edge == Left ? "left" : "right");
                        QTest::newRow(qPrintable(row)) << name << edge << group.strip << Right << 0;
                    }
                }
            }
        }
    }
    void piecesMeet()
    {
        QFETCH(QString, piece);
        QFETCH(Edge, edge);
        QFETCH(QString, neighbour);
        QFETCH(Edge, neighbourEdge);
        QFETCH(int, offset);
        for (const int ratio : {1, 2}) {
            const QList<QRgb> mine = EdgePixels(Picture(piece, ratio), edge);
            const QList<QRgb> theirs = EdgePixels(Picture(neighbour, ratio), neighbourEdge);
            for (int i = 0; i < mine.size(); ++i) {
                const int along = offset * ratio + i;
                const QRgb expected = along < theirs.size() ? theirs[along] : kBackground;
                if (!Near(mine[i], expected, 2)) {
                    QFAIL(qPrintable(QStringLiteral("ratio %1, pixel %2: %3 against %4")
                                         .arg(ratio)
                                         .arg(i)
                                         .arg(mine[i], 8, 16)
                                         .arg(expected, 8, 16)));
                }
            }
        }
    }

    void buttonStates_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("onBackground"); // stands on the window's plain background
        for (const ArtworkPicture &button : ArtworkButtons()) {
            const bool onSkin = button.size == QSize(24, 37) || button.size == QSize(106, 49);
            QTest::newRow(qPrintable(button.name)) << button.name << !onSkin;
        }
    }
    void buttonStates()
    {
        QFETCH(QString, button);
        QFETCH(bool, onBackground);
        QList<QImage> states;
        for (const char *state : kButtonStates)
            states.append(Picture(button + QLatin1String(state), 1.0));
        const QImage &up = states[0], &down = states[1], &focused = states[2], &disabled = states[3];

        // Each state apart from every other by a visible part of the button.
        const int enough = std::max(16, up.width() * up.height() / 50);
        for (int a = 0; a < 4; ++a) {
            for (int b = a + 1; b < 4; ++b) {
                const int differing = DifferingPixels(states[a], states[b]);
                QVERIFY2(differing >= enough,
                         qPrintable(QStringLiteral("%1 and %2: %3 pixels differ")
                                        .arg(QLatin1String(kButtonStates[a]), QLatin1String(kButtonStates[b]))
                                        .arg(differing)));
            }
        }
        double upMean, upSpread, downMean, downSpread, disabledMean, disabledSpread;
        LuminanceStats(up, &upMean, &upSpread);
        LuminanceStats(down, &downMean, &downSpread);
        LuminanceStats(disabled, &disabledMean, &disabledSpread);
        QVERIFY2(downMean < upMean, "pressed is not darker");
        QVERIFY2(disabledSpread < upSpread, "disabled has no lower contrast");
        QVERIFY2(HasNear(focused, kFocus), "focused has no focus ring");
        for (const QImage &other : {up, down, disabled})
            QVERIFY(!HasNear(other, kFocus));

        if (onBackground) {
            for (const QImage &state : states)
                QVERIFY(Near(state.pixel(0, 0), kBackground, 2));
        }
    }
};

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"

// Where the caption's ink lands for each of the nine placements, judged from
// the placement's meaning alone: the grid row by row from the top left, the
// corner, edge or centre of the picture it names, and an X offset that moves
// the ink right and a Y offset that moves it down, in every placement.
#include "core/picture/blankcanvases.h"
#include "core/picture/picturepreparer.h"
#include "core/picture/textoverlaysettings.h"
#include "tests/picture/picturefixtures.h"

#include <QRect>
#include <QtTest>

namespace {

constexpr int kWidth = 640; // the default video size
constexpr int kHeight = 360;
// How far the ink of a capital may stand from the edge it is placed at: its
// side bearing, or the room the font keeps above and below capitals. Well
// under the distance between two placements.
constexpr int kEdgeRoom = 16;
constexpr int kCentreRoom = 4;

// The bounding box of every pixel that is not the background.
QRect inkOf(const QImage &image)
{
    const QRgb background = PictureTestBed::backgroundColour().rgb();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

class TestCaptionPlacement : public QObject
{
    Q_OBJECT

    // The ink of the caption drawn through the program at placement, moved by x and y.
    QRect drawnInk(int placement, int x, int y)
    {
        TextOverlaySettings s;
        s.enabled = 1;
        s.font = QStringLiteral("DejaVu-Sans");
        s.pointSize = 40;
        s.text = QStringLiteral("H");
        s.placement = placement;
        s.x = x;
        s.y = y;
        s.shadow = 0;
        PicturePreparer preparer;
        if (preparer.SetPicture(nullptr, nullptr, QString(), &s) != 1)
            return QRect();
        const QImage drawn = ReadRgb(preparer.GetTextPath());
        return drawn.size() == QSize(kWidth, kHeight) ? inkOf(drawn) : QRect();
    }

private slots:
    void inkLandsWhereThePlacementSays_data()
    {
        QTest::addColumn<int>("placement");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // Offsets that keep the ink inside the picture: away from the edge
        // the placement holds it to, either way where it is centred.
        QTest::newRow("NorthWest") << 0 << 24 << 16;
        QTest::newRow("North") << 1 << -24 << 16;
        QTest::newRow("NorthEast") << 2 << -24 << 16;
        QTest::newRow("West") << 3 << 24 << -16;
        QTest::newRow("Center") << 4 << 24 << 16;
        QTest::newRow("East") << 5 << -24 << 16;
        QTest::newRow("SouthWest") << 6 << 24 << -16;
        QTest::newRow("South") << 7 << 24 << -16;
        QTest::newRow("SouthEast") << 8 << -24 << -16;
    }
    void inkLandsWhereThePlacementSays()
    {
        QFETCH(int, placement);
        QFETCH(int, x);
        QFETCH(int, y);
        PictureTestBed bed;
        MessageCatcher catcher;
        QVERIFY(CreateBlankCanvases(nullptr));

        const QRect still = drawnInk(placement, 0, 0);
        QVERIFY(!still.isEmpty());
        QVERIFY2(catcher.shown.isEmpty(), qPrintable(catcher.shown.value(0).text));
        const auto where = [](const QRect &r) {
            return QStringLiteral("ink at %1,%2 to %3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
        };
        const int column = placement % 3;
        const int row = placement / 3;
        const bool alongX = column == 0 ? still.left() <= kEdgeRoom
            : column == 1               ? qAbs((still.left() + still.right() + 1) - kWidth) <= 2 * kCentreRoom
                                        : kWidth - 1 - still.right() <= kEdgeRoom;
        const bool alongY = row == 0 ? still.top() <= kEdgeRoom
            : row == 1               ? qAbs((still.top() + still.bottom() + 1) - kHeight) <= 2 * kCentreRoom
                                     : kHeight - 1 - still.bottom() <= kEdgeRoom;
        QVERIFY2(alongX && alongY, qPrintable(where(still)));

        const QRect moved = drawnInk(placement, x, y);
        QCOMPARE(moved.size(), still.size()); // all of it still inside the picture
        QVERIFY2(moved == still.translated(x, y),
                 qPrintable(where(moved) + QStringLiteral(", expected ") + where(still.translated(x, y))));
    }
};

QTEST_MAIN(TestCaptionPlacement)
#include "tst_captionplacement.moc"

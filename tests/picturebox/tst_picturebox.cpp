/*
 * Drives CPictureBox directly: it writes pictures to a temporary folder, loads them, and resizes
 * and grabs the box so its pixels can be checked. Quadrant pictures make position and mirroring
 * visible, and the magenta background set before each test tells bars apart from picture. Later
 * tests cover pictures written by the image tool, colour profiles, EXIF orientation, very large
 * files, and the box-sized copy kept in fit mode, measured through HeldBytes.
 * g_nDefaultBackgroundColor is global, so init and cleanup save and restore it around every test.
 */
#include "controls/cpicturebox.h"
#include "core/appsettings.h"
#include "core/picture/picturefile.h"
#include "tests/picture/picturefixtures.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kIccFolder = QStringLiteral("/usr/share/color/icc/ghostscript");

// Not a colour of any test picture, so a bar pixel cannot pass for a picture pixel.
const int kBackground = 0x00FF00FF;

// Each quadrant colour differs from the others and from the background by far more than any
// tolerance used, in at least one channel.
const QRgb kTopLeft = qRgb(220, 0, 0);
const QRgb kTopRight = qRgb(0, 200, 0);
const QRgb kBottomLeft = qRgb(0, 0, 220);
const QRgb kBottomRight = qRgb(230, 230, 0);

// Four flat quadrants, so the part of the picture that reaches each corner
// of the box tells where the picture was drawn.
QImage Quadrants(int w, int h)
{
    // The right and bottom parts take w - w/2 and h - h/2, so odd sizes leave no gap; e.g. w = 101
    // gives 50 columns on the left and 51 on the right.
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, QColor(kTopLeft));
    p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(kTopRight));
    p.fillRect(0, h / 2, w / 2, h - h / 2, QColor(kBottomLeft));
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(kBottomRight));
    return img;
}

QString Rgb(QRgb c)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

QImage Render(CPictureBox &box, int w, int h)
{
    // Resizing before grabbing gives the shot exactly the requested size, and RGB32 keeps pixels
    // comparable with qRgb constants.
    box.resize(w, h);
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestPictureBox : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Holds the global background between init and cleanup.
    int savedBackground = 0;

    // Returns an empty string when saving fails, which drawModes checks before loading.
    QString Save(const QImage &img, const QString &name)
    {
        const QString path = dir.filePath(name);
        if (!img.save(path))
            return QString();
        return path;
    }

private slots:
    // Runs once, before any picture is loaded.
    void initTestCase() { StartPictureReading(); }
    void init()
    {
        savedBackground = g_nDefaultBackgroundColor;
        g_nDefaultBackgroundColor = kBackground;
    }
    void cleanup() { g_nDefaultBackgroundColor = savedBackground; }

    void initialState()
    {
        CPictureBox box;
        // A new box centres its picture, is not flagged as showing the default picture, and holds
        // no image.
        QCOMPARE(box.GetDrawMode(), int(CPictureBox::DRAW_CENTERED));
        QCOMPARE(box.IsShowingDefaultPicture(), 0);
        QVERIFY(box.GetImage().isNull());
    }

    void drawModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("boxSize");
        QTest::addColumn<QRect>("expected"); // where the whole picture lies, in box pixels

        // Modes are given by number: 0 natural, 1 centered, 2 stretch and 3 fit, as the row names
        // show.
        QTest::newRow("fit, same proportions") << 3 << QSize(1280, 720) << QSize(640, 360) << QRect(0, 0, 640, 360);
        // A 400x400 picture fitted into 640x360 scales to 360x360 and starts at column (640-360)/2
        // = 140.
        QTest::newRow("fit, square") << 3 << QSize(400, 400) << QSize(640, 360) << QRect(140, 0, 360, 360);
        // drawW (int)75.5 = 75: the right bar starts on the picture's last
        // column, and the picture wins there.
        QTest::newRow("fit, tall") << 3 << QSize(100, 400) << QSize(400, 300) << QRect(163, 0, 75, 300);
        // 800x200 scales by 0.8 to 640x160, leaving bars of (360-160)/2 = 100 above and below.
        QTest::newRow("fit, wide") << 3 << QSize(800, 200) << QSize(640, 360) << QRect(0, 100, 640, 160);
        QTest::newRow("fit, small picture grows") << 3 << QSize(64, 36) << QSize(640, 360) << QRect(0, 0, 640, 360);
        // An odd box height over an even picture height: the last row is a
        // bar, not left unpainted.
        QTest::newRow("fit, odd box height") << 3 << QSize(1280, 720) << QSize(640, 361) << QRect(0, 0, 640, 360);
        // 300x300 in 401x200 becomes 200x200. (401-200)/2 rounds down to 100, so the spare column
        // goes to the right bar.
        QTest::newRow("fit, odd box width") << 3 << QSize(300, 300) << QSize(401, 200) << QRect(100, 0, 200, 200);
        // An 800x600 picture centred in 400x300 starts at (-200,-150), cutting the same amount
        // from each side.
        QTest::newRow("centered, larger, cut evenly")
            << 1 << QSize(800, 600) << QSize(400, 300) << QRect(-200, -150, 800, 600);
        QTest::newRow("centered, smaller") << 1 << QSize(100, 80) << QSize(400, 300) << QRect(150, 110, 100, 80);
        // Odd sizes centre at (401-101)/2 = 150 and (301-81)/2 = 110.
        QTest::newRow("centered, odd sizes") << 1 << QSize(101, 81) << QSize(401, 301) << QRect(150, 110, 101, 81);
        QTest::newRow("natural, smaller") << 0 << QSize(100, 80) << QSize(400, 300) << QRect(0, 0, 100, 80);
        QTest::newRow("natural, larger") << 0 << QSize(800, 600) << QSize(400, 300) << QRect(0, 0, 800, 600);
        QTest::newRow("stretch") << 2 << QSize(100, 400) << QSize(400, 300) << QRect(0, 0, 400, 300);
        // An unknown mode gives an empty rectangle, so no pixel may be bar and the corner checks
        // are skipped.
        QTest::newRow("unknown mode draws nothing") << 7 << QSize(100, 80) << QSize(400, 300) << QRect();
    }
    void drawModes()
    {
        QFETCH(int, mode);
        QFETCH(QSize, picture);
        QFETCH(QSize, boxSize);
        QFETCH(QRect, expected);

        const QString path = Save(Quadrants(picture.width(), picture.height()), "q.png");
        QVERIFY(!path.isEmpty());
        CPictureBox box;
        box.SetDrawMode(mode);
        QCOMPARE(box.LoadPicture(path), TRUE);
        const QImage shot = Render(box, boxSize.width(), boxSize.height());
        QCOMPARE(shot.size(), boxSize);

        const QRgb background = qRgb(0xFF, 0x00, 0xFF);
        // Every pixel is checked. Inside the expected rectangle it must never be the bar colour;
        // outside it, it must be the bar colour only in fit mode.
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const bool inside = expected.contains(x, y);
                const bool isBackground = shot.pixel(x, y) == background;
                if (inside && isBackground)
                    QFAIL(qPrintable(QStringLiteral("bar colour inside the picture at %1,%2").arg(x).arg(y)));
                // Only fit mode paints bars; the other modes leave the rest alone.
                if (!inside && isBackground != (mode == CPictureBox::DRAW_FIT))
                    QFAIL(qPrintable(
                        QStringLiteral("wrong outside pixel %1 at %2,%3").arg(Rgb(shot.pixel(x, y))).arg(x).arg(y)));
            }
        }

        // Only the part of the picture inside the box can be checked, so a picture hidden entirely
        // ends the test here.
        const QRect visible = expected & QRect(QPoint(0, 0), boxSize);
        if (visible.isEmpty())
            return;
        // Which quadrant of the picture each visible corner shows.
        auto quadrantAt = [&](QPoint p) {
            // Each pixel centre is mapped to a fraction across the picture. E.g. in "fit, square",
            // column 319 gives (319-140+0.5)/360 = 0.499, still left, while column 320 falls to
            // the right.
            const bool left = (p.x() - expected.x() + 0.5) / expected.width() < 0.5;
            const bool top = (p.y() - expected.y() + 0.5) / expected.height() < 0.5;
            return top ? (left ? kTopLeft : kTopRight) : (left ? kBottomLeft : kBottomRight);
        };
        const struct
        {
            QPoint at;
            QRgb want;
        } corners[] = {
            {visible.topLeft(), quadrantAt(visible.topLeft())},
            {visible.topRight(), quadrantAt(visible.topRight())},
            {visible.bottomLeft(), quadrantAt(visible.bottomLeft())},
            {visible.bottomRight(), quadrantAt(visible.bottomRight())},
        };
        for (const auto &c : corners) {
            const QRgb got = shot.pixel(c.at);
            QVERIFY2(Near(got, c.want, 3),
                     qPrintable(QStringLiteral("%1 at %2,%3, wanted %4")
                                    .arg(Rgb(got))
                                    .arg(c.at.x())
                                    .arg(c.at.y())
                                    .arg(Rgb(c.want))));
        }
        // The middle of each quadrant shows that quadrant, so the picture is
        // neither shifted nor mirrored.
        const QPoint quarter(expected.width() / 4, expected.height() / 4);
        const QPoint mid = expected.center();
        for (const QPoint &d : {QPoint(-1, -1), QPoint(1, -1), QPoint(-1, 1), QPoint(1, 1)}) {
            const QPoint p(mid.x() + d.x() * quarter.x(), mid.y() + d.y() * quarter.y());
            // Points a quarter out from the centre can lie outside the box, as in "natural,
            // larger", and are then skipped.
            if (visible.contains(p))
                QVERIFY2(Near(shot.pixel(p), quadrantAt(p), 3),
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(Rgb(shot.pixel(p))).arg(p.x()).arg(p.y())));
        }
    }

    void backgroundColour_data()
    {
        QTest::addColumn<int>("setting"); // 0x00RRGGBB
        QTest::addColumn<QRgb>("shown");
        QTest::newRow("red") << 0x00FF0000 << qRgb(255, 0, 0);
        QTest::newRow("blue") << 0x000000FF << qRgb(0, 0, 255);
        QTest::newRow("mixed") << 0x00123456 << qRgb(0x12, 0x34, 0x56);
    }
    void backgroundColour()
    {
        QFETCH(int, setting);
        QFETCH(QRgb, shown);
        g_nDefaultBackgroundColor = setting;
        CPictureBox box;
        box.SetDrawMode(CPictureBox::DRAW_FIT);

        // No picture yet: the whole box is the background.
        QImage shot = Render(box, 120, 90);
        QCOMPARE(Rgb(shot.pixel(0, 0)), Rgb(shown));
        QCOMPARE(Rgb(shot.pixel(119, 89)), Rgb(shown));

        // The bars of a fitted picture use the same colour.
        const QString path = Save(Quadrants(40, 40), "sq.png");
        QCOMPARE(box.LoadPicture(path), TRUE);
        shot = Render(box, 120, 90);
        QCOMPARE(Rgb(shot.pixel(0, 45)), Rgb(shown));
        QCOMPARE(Rgb(shot.pixel(119, 45)), Rgb(shown));
    }

    void failedLoads()
    {
        CPictureBox box;
        box.SetDrawMode(CPictureBox::DRAW_FIT);
        const QString good = Save(Quadrants(40, 40), "good.png");
        QFile bad(dir.filePath("notapicture.png"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("this is not a picture\n");
        bad.close();

        QCOMPARE(box.LoadDefaultPicture(), TRUE);
        // An empty path drops the picture but leaves the default flag alone.
        QCOMPARE(box.LoadPicture(QString()), FALSE);
        QCOMPARE(box.IsShowingDefaultPicture(), 1);
        QVERIFY(box.GetImage().isNull());
        // With nothing held, fit mode paints the whole box in the background colour.
        QCOMPARE(Rgb(Render(box, 80, 60).pixel(40, 30)), Rgb(qRgb(255, 0, 255)));

        const QString missing = dir.filePath("missing.png");
        // A non-picture and a missing file each drop the good picture loaded just before and clear
        // the default flag, leaving only background at the corners and centre.
        for (const QString &path : {bad.fileName(), missing}) {
            QCOMPARE(box.LoadPicture(good), TRUE);
            QCOMPARE(box.LoadPicture(path), FALSE);
            QCOMPARE(box.IsShowingDefaultPicture(), 0);
            const QImage shot = Render(box, 80, 60);
            for (const QPoint &p : {QPoint(0, 0), QPoint(40, 30), QPoint(79, 59)})
                QCOMPARE(Rgb(shot.pixel(p)), Rgb(qRgb(255, 0, 255)));
        }
    }

    void defaultPicture()
    {
        CPictureBox box;
        box.SetDrawMode(CPictureBox::DRAW_FIT);
        QCOMPARE(box.LoadDefaultPicture(), TRUE);
        QCOMPARE(box.IsShowingDefaultPicture(), 1);
        // The built-in default picture is 860x482.
        QCOMPARE(box.GetImage().size(), QSize(860, 482));

        const QImage shot = Render(box, 860, 482);
        // A blue ground...
        for (const QPoint &p : {QPoint(5, 5), QPoint(854, 5), QPoint(5, 476), QPoint(854, 476)}) {
            const QRgb c = shot.pixel(p);
            // Loose thresholds accept any blue ground rather than one exact colour.
            QVERIFY2(qBlue(c) > 120 && qRed(c) < 80 && qGreen(c) < 100, qPrintable(Rgb(c)));
        }
        // ...with red words across the middle.
        int red = 0;
        // Rows 150 to 329 cover the middle band where the words lie. More than 5000 strong red
        // pixels there means the words were drawn.
        for (int y = 150; y < 330; ++y) {
            for (int x = 0; x < 860; ++x) {
                const QRgb c = shot.pixel(x, y);
                if (qRed(c) > 180 && qGreen(c) < 60 && qBlue(c) < 60)
                    ++red;
            }
        }
        QVERIFY2(red > 5000, qPrintable(QString::number(red)));

        // Loading a file clears the default flag.
        const QString path = Save(Quadrants(40, 40), "after.png");
        QCOMPARE(box.LoadPicture(path), TRUE);
        QCOMPARE(box.IsShowingDefaultPicture(), 0);
    }

    // Pictures as the image tool writes them, in every accepted kind.
    void toolPictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("extra"); // options before the output name
        QTest::newRow("bmp") << "p.bmp" << QStringList();
        QTest::newRow("jpg") << "p.jpg" << QStringList{"-quality", "100"};
        QTest::newRow("png 16-bit") << "p.png" << QStringList{"-depth", "16"};
        QTest::newRow("png with alpha") << "a.png" << QStringList{"-alpha", "set"};
        QTest::newRow("gif") << "p.gif" << QStringList();
        QTest::newRow("tif") << "p.tif" << QStringList();
        // The CMYK rows show the expected colour only if the picture is converted to RGB on load.
        QTest::newRow("tiff cmyk") << "c.tiff" << QStringList{"-colorspace", "CMYK", "-depth", "8"};
        QTest::newRow("jpeg cmyk") << "c.jpeg" << QStringList{"-colorspace", "CMYK", "-quality", "100"};
    }
    void toolPictures()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, extra);
        const QString path = dir.filePath(name);
        // Each file is 48x32 of a single colour, so any pixel shows whether it was decoded
        // correctly.
        QVERIFY(RunConvert(QStringList{"-size", "48x32", "xc:rgb(200,60,30)"} + extra + QStringList{path}));
        CPictureBox box;
        // Natural mode at the picture's own size makes each box pixel the decoded pixel.
        box.SetDrawMode(CPictureBox::DRAW_NATURAL);
        QCOMPARE(box.LoadPicture(path), TRUE);
        QCOMPARE(box.GetImage().size(), QSize(48, 32));
        const QImage shot = Render(box, 48, 32);
        // A tolerance of 6 absorbs JPEG and CMYK rounding.
        QVERIFY2(Near(shot.pixel(24, 16), qRgb(200, 60, 30), 6), qPrintable(Rgb(shot.pixel(24, 16))));
    }

    void colourProfile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("png") << "icc.png";
        QTest::newRow("jpg") << "icc.jpg";
    }
    void colourProfile()
    {
        QFETCH(QString, name);
        const QString romm = kIccFolder + "/rommrgb.icc";
        const QString srgb = kIccFolder + "/srgb.icc";
        if (!QFile::exists(romm) || !QFile::exists(srgb))
            QSKIP("no ICC profiles in /usr/share/color/icc/ghostscript");
        // The first -profile tags the pixels without changing them.
        const QString tagged = dir.filePath(name);
        QVERIFY(RunConvert({"-size", "32x32", "xc:rgb(40,160,90)", "-quality", "100", "-profile", romm, tagged}));
        const QString reference = dir.filePath("ref-" + name + ".png");
        // The tool's own conversion to sRGB, with the profile then stripped, gives the colour the
        // box must show.
        QVERIFY(RunConvert({tagged, "-profile", srgb, "-strip", reference}));
        const QRgb want = QImage(reference).pixel(16, 16);
        // The colour must move; otherwise the test could not tell a converted picture from an
        // unconverted one.
        QVERIFY2(!Near(want, qRgb(40, 160, 90), 10), "the profile should change the colour");

        CPictureBox box;
        box.SetDrawMode(CPictureBox::DRAW_NATURAL);
        QCOMPARE(box.LoadPicture(tagged), TRUE);
        const QRgb got = Render(box, 32, 32).pixel(16, 16);
        QVERIFY2(Near(got, want, 4), qPrintable(Rgb(got) + " wanted " + Rgb(want)));
    }

    void exifOrientation()
    {
        // 40x20, red left and blue right, stored with "rotate 90 clockwise".
        const QString rotated = dir.filePath("rotated.jpg");
        QVERIFY(WriteJpegWithOrientation(rotated, 40, 20, 6));

        CPictureBox box;
        box.SetDrawMode(CPictureBox::DRAW_NATURAL);
        QCOMPARE(box.LoadPicture(rotated), TRUE);
        // The held image is already upright at 20x40, so orientation is applied on load.
        QCOMPARE(box.GetImage().size(), QSize(20, 40));
        const QImage shot = Render(box, 20, 40);
        // Upright, the left half (red) is now on top.
        QVERIFY2(Near(shot.pixel(10, 5), qRgb(255, 0, 0), 30), qPrintable(Rgb(shot.pixel(10, 5))));
        QVERIFY2(Near(shot.pixel(10, 34), qRgb(0, 0, 255), 30), qPrintable(Rgb(shot.pixel(10, 34))));
    }

    void largePhotograph()
    {
        // 48 megapixels, as phones take them: over Qt's default read limit.
        const QString path = dir.filePath("large.jpg");
        QVERIFY(RunConvert({"-size", "8000x6000", "xc:rgb(200,60,30)", "-quality", "80", path}));
        CPictureBox box;
        box.SetDrawMode(CPictureBox::DRAW_FIT);
        QCOMPARE(box.LoadPicture(path), TRUE);
        // The held image reports the full 8000x6000 size.
        QCOMPARE(box.GetImage().size(), QSize(8000, 6000));
        const QImage shot = Render(box, 640, 360);
        // 8000x6000 fitted into 640x360 scales by 0.06 to 480x360, so column 0 lies in the left
        // bar.
        QCOMPARE(Rgb(shot.pixel(0, 180)), Rgb(qRgb(255, 0, 255)));
        QVERIFY2(Near(shot.pixel(320, 180), qRgb(200, 60, 30), 6), qPrintable(Rgb(shot.pixel(320, 180))));
    }

    // A large picture is decoded to the box's size, yet keeps the detail,
    // orientation and colours the box shows.
    void fitHoldsABoxSizedCopy()
    {
        const QString path = dir.filePath("big.jpg");
        QVERIFY(RunConvert({"-size", "4000x3000", "xc:rgb(200,60,30)", "-quality", "80", path}));
        CPictureBox box;
        box.SetDrawMode(CPictureBox::DRAW_FIT);
        box.resize(400, 300);
        QCOMPARE(box.LoadPicture(path), TRUE);
        // At most four bytes per box pixel, 400*300*4 = 480000, so a box-sized copy is held and
        // not the full 4000x3000 decode.
        QVERIFY2(box.HeldBytes() <= 400 * 300 * 4, qPrintable(QString::number(box.HeldBytes())));
        QVERIFY(Near(Render(box, 400, 300).pixel(200, 150), qRgb(200, 60, 30), 6));

        // Grown, it reads the file again for the detail now shown...
        Render(box, 800, 600);
        // Growing to 800x600 needs at least 800*600*4 = 1920000 bytes held.
        QVERIFY2(box.HeldBytes() >= 800 * 600 * 4, qPrintable(QString::number(box.HeldBytes())));
        // ...and keeps what it has when the file has gone meanwhile.
        QVERIFY(QFile::remove(path));
        // 4000x3000 and 1000x750 are both 4:3, so there are no bars and (2,2) must be picture.
        const QImage shot = Render(box, 1000, 750);
        QVERIFY(Near(shot.pixel(500, 375), qRgb(200, 60, 30), 6));
        QVERIFY(Near(shot.pixel(2, 2), qRgb(200, 60, 30), 6));
    }

    void boxSizedCopyIsUpright()
    {
        // 400x200, red left and blue right, stored with "rotate 90 clockwise":
        // upright 200x400, drawn at 50x100.
        const QString rotated = dir.filePath("rotated-big.jpg");
        QVERIFY(WriteJpegWithOrientation(rotated, 400, 200, 6));
        CPictureBox box;
        box.SetDrawMode(CPictureBox::DRAW_FIT);
        box.resize(50, 100);
        QCOMPARE(box.LoadPicture(rotated), TRUE);
        // HeldBytes of at most 50*100*4 = 20000 shows that a box-sized copy is held.
        QVERIFY(box.HeldBytes() <= 50 * 100 * 4);
        const QImage shot = Render(box, 50, 100);
        QVERIFY2(Near(shot.pixel(25, 10), qRgb(255, 0, 0), 30), qPrintable(Rgb(shot.pixel(25, 10))));
        QVERIFY2(Near(shot.pixel(25, 89), qRgb(0, 0, 255), 30), qPrintable(Rgb(shot.pixel(25, 89))));
        // GetImage still reports the full upright size, not the size of the held copy.
        QCOMPARE(box.GetImage().size(), QSize(200, 400));
    }

    void boxSizedCopyKeepsColourProfile()
    {
        const QString romm = kIccFolder + "/rommrgb.icc";
        const QString srgb = kIccFolder + "/srgb.icc";
        if (!QFile::exists(romm) || !QFile::exists(srgb))
            QSKIP("no ICC profiles in /usr/share/color/icc/ghostscript");
        const QString tagged = dir.filePath("icc-big.jpg");
        QVERIFY(RunConvert({"-size", "256x256", "xc:rgb(40,160,90)", "-quality", "100", "-profile", romm, tagged}));
        const QString reference = dir.filePath("ref-icc-big.png");
        QVERIFY(RunConvert({tagged, "-profile", srgb, "-strip", reference}));
        const QRgb want = QImage(reference).pixel(128, 128);

        CPictureBox box;
        box.SetDrawMode(CPictureBox::DRAW_FIT);
        // A 256x256 picture in a 32x32 box makes the box decode a reduced copy, which must still
        // go through the profile and match the reference within 4.
        box.resize(32, 32);
        QCOMPARE(box.LoadPicture(tagged), TRUE);
        QVERIFY(box.HeldBytes() <= 32 * 32 * 4);
        const QRgb got = Render(box, 32, 32).pixel(16, 16);
        QVERIFY2(Near(got, want, 4), qPrintable(Rgb(got) + " wanted " + Rgb(want)));
    }

    void resizeRescales()
    {
        // A cached fitted copy must follow the box's size.
        const QString path = Save(Quadrants(400, 400), "r.png");
        CPictureBox box;
        box.SetDrawMode(CPictureBox::DRAW_FIT);
        QCOMPARE(box.LoadPicture(path), TRUE);
        // Rendering at 640x360 first leaves a fitted copy sized for that box.
        Render(box, 640, 360);
        // 400x400 in 200x400 fits as 200x200 from row 100 to 299, so rows 99 and 300 are bars.
        const QImage shot = Render(box, 200, 400);
        QCOMPARE(Rgb(shot.pixel(100, 99)), Rgb(qRgb(255, 0, 255)));
        QVERIFY(Near(shot.pixel(0, 100), kTopLeft, 3));
        QVERIFY(Near(shot.pixel(199, 299), kBottomRight, 3));
        QCOMPARE(Rgb(shot.pixel(100, 300)), Rgb(qRgb(255, 0, 255)));
    }
};

// QTEST_MAIN is used because the box is a widget that gets resized and grabbed.
QTEST_MAIN(TestPictureBox)
#include "tst_picturebox.moc"

// The actual-size viewer: the picture pixel for pixel (also on a scaled
// screen), its colour profile applied, dragging by the picture, the keys that
// end it, the load failure, and its opening from the main window's size menu.
#include "controls/cpictureboxexs.h"
#include "core/appsettings.h"
#include "core/toolsizes.h"
#include "platform/messagebox.h"
#include "resources/resourceids.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/testsupport.h"
#include "ui/cvidoriaactualsizedlg.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QApplication>
#include <QColorSpace>
#include <QDir>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <cmath>

namespace {

// Odd sizes, so a screen scale of 2 cannot divide them evenly.
constexpr int kWidth = 427;
// At a screen scale of 2 the window is ceil(213.5) by ceil(120.5), which is 214 by 121 logical
// pixels or 428 by 242 device pixels. That is one device pixel more than the picture each way, so
// the checks compare only the picture's own region.
constexpr int kHeight = 241;

// Neighbouring pixels of very different colours: any smoothing shows as
// colours that are not in the picture.
QImage finePattern()
{
    // The picture is built in RGB32, the same format shownPixels converts the grab to, so the two
    // can be compared directly.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(x % 256, 0, y % 256));
    return image;
}

// What the window shows, in device pixels.
QImage shownPixels(QWidget *window)
{
    // The conversion gives one fixed format, whatever format the grabbed pixmap turns into.
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// "r,g,b" as the image tool printed it.
QColor colourOf(const QByteArray &printed)
{
    const QList<QByteArray> parts = printed.trimmed().split(',');
    // "100,180,100\n" gives QColor(100,180,100) after trimming. Any other number of
    // comma-separated parts gives an invalid colour, which the caller's isValid check reports.
    return parts.size() == 3 ? QColor(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()) : QColor();
}

} // namespace

// initTestCase writes the shared pattern once, while init and cleanup give each test function
// fresh settings. Every test builds its own viewer and checks that no message box was raised
// unless it expects one.
class TestActualSizeViewer : public QObject
{
    Q_OBJECT

    QTemporaryDir files;
    // Path of the saved fine pattern, used by every test that needs an ordinary picture.
    QString pattern;
    // Made anew before each test and dropped after it, so no test sees settings written by
    // another.
    std::unique_ptr<IsolatedSettings> settings;

private slots:
    void initTestCase()
    {
        pattern = files.filePath(QStringLiteral("pattern.png"));
        // If the save fails here, the run stops before any test that would show the pattern.
        QVERIFY(finePattern().save(pattern));
    }

    void init()
    {
        settings = std::make_unique<IsolatedSettings>();
        settings->writeGoodTools();
        // The startup settings are read only after the known tool settings are written, so they
        // come from this test's own values.
        QVERIFY(ReadStartupSettings());
    }

    void cleanup() { settings.reset(); }

    // Also run on a screen scaled by 2 (see CMakeLists.txt).
    void showsThePicturePixelForPixel()
    {
        // Records every message box raised while it lives; an empty list at the end means the
        // viewer raised none.
        MessageCatcher catcher;
        CVidoriaActualSizeDlg viewer(pattern);
        QVERIFY(viewer.Create());
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        const qreal ratio = viewer.devicePixelRatioF();
        // When the run sets a scale, the window must really be at that ratio. Otherwise the
        // pixel-for-pixel check would only ever run at ratio 1.
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Vidoria View Actual Size - Press Esc to Close"));
        // At ratio 1 this is 427 by 241. At ratio 2 it is 214 by 121, rounded up so that no
        // picture pixel is cut off.
        QCOMPARE(viewer.size(), QSize(int(std::ceil(kWidth / ratio)), int(std::ceil(kHeight / ratio))));
        QVERIFY(viewer.minimumSize() == viewer.maximumSize()); // a frame without a sizing border
        // With no owner given, the viewer is expected at the top-left corner of the screen's
        // available area.
        QCOMPARE(viewer.pos(), viewer.screen()->availableGeometry().topLeft());

        const QImage shown = shownPixels(&viewer);
        QVERIFY(shown.width() >= kWidth && shown.height() >= kHeight);
        // The comparison must be exact: any scaling or smoothing would bring in colours that the
        // pattern does not hold.
        QVERIFY(shown.copy(0, 0, kWidth, kHeight) == finePattern());
        QVERIFY(catcher.shown.isEmpty());
    }

    void colourProfileIsConvertedToSrgb()
    {
        // A picture whose pixels are Adobe RGB, tagged with that profile by
        // the image tool, and the same pixel converted to sRGB by the image
        // tool's own colour engine.
        const QString adobe = files.filePath(QStringLiteral("adobe.icc"));
        // Qt's built-in profiles for both spaces are written out, so the image tool tags and
        // converts with the same profiles Qt knows.
        const QString srgb = files.filePath(QStringLiteral("srgb.icc"));
        for (const auto &[path, space] :
             {std::pair{adobe, QColorSpace::AdobeRgb}, std::pair{srgb, QColorSpace::SRgb}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QColorSpace(space).iccProfile());
        }
        const QString tagged = files.filePath(QStringLiteral("adobe rgb.png"));
        const QString tool = QStringLiteral(VIDORIA_IMAGE_TOOL_PATH);
        // Makes a 64 by 48 picture of one colour, given in Adobe RGB with that profile embedded. A
        // result of 0 means the tool ended without error.
        QCOMPARE(RunProgram(tool, {"-size", "64x48", "xc:rgb(100,180,100)", "-profile", adobe, tagged}), 0);
        QByteArray pixel;
        // Each fx expression scales a channel from 0..1 to 0..255 and rounds it: 0.5 gives
        // int(128.0), which is 128. The three values are printed as "r,g,b" for colourOf.
        QCOMPARE(RunProgram(tool,
                            {tagged, "-profile", srgb, "-format",
                             "%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]", "info:"},
                            &pixel),
                 0);
        const QColor expected = colourOf(pixel);
        // Red must move by more than 10, or a viewer showing the raw, unconverted pixels would
        // also pass. The printed text is shown if this fails.
        QVERIFY2(expected.isValid() && qAbs(expected.red() - 100) > 10, pixel.constData());

        MessageCatcher catcher;
        CVidoriaActualSizeDlg viewer(tagged);
        QVERIFY(viewer.Create());
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        // (2,2) lies inside the single-coloured picture and away from its edge, at any scale.
        const QColor shown = shownPixels(&viewer).pixelColor(2, 2);
        // The tolerance of 3 per channel allows for the two colour engines rounding differently.
        QVERIFY2(qAbs(shown.red() - expected.red()) <= 3 && qAbs(shown.green() - expected.green()) <= 3
                     && qAbs(shown.blue() - expected.blue()) <= 3,
                 qPrintable(shown.name() + QStringLiteral(" for ") + expected.name()));
    }

    void unloadablePictureEndsWithTheMessage_data()
    {
        QTest::addColumn<QString>("name"); // made in the test's folder; empty: no path at all
        QTest::addColumn<QByteArray>("content");
        // A null QByteArray: no file is written for this row.
        QTest::newRow("no such file") << "missing.png" << QByteArray();
        QTest::newRow("text named as a picture") << "notes.png" << QByteArray("not a picture\n");
        // Empty but not null: a file of zero bytes is created.
        QTest::newRow("empty file") << "empty.png" << QByteArray("");
        // The length 16 is given explicitly because the literal holds zero bytes, which would
        // otherwise end it early.
        QTest::newRow("cut short") << "cut.png" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        QTest::newRow("no path") << "" << QByteArray();
    }
    void unloadablePictureEndsWithTheMessage()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QString path;
        if (!name.isEmpty()) {
            path = files.filePath(name);
            // isNull tells the missing file apart from the empty one: null content writes nothing,
            // while empty content still creates the file.
            if (!content.isNull()) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(content);
            }
        }
        MessageCatcher catcher;
        CVidoriaActualSizeDlg viewer(path);
        // DoModal returns 0 without the window ever showing, and exactly one message must have
        // been raised, with OK as its only button.
        QCOMPARE(viewer.DoModal(), 0);
        QVERIFY(!viewer.isVisible());
        QCOMPARE(catcher.shown.size(), 1);
        QCOMPARE(catcher.shown[0].text, QStringLiteral("Unable to load the Picture for Viewing."));
        QCOMPARE(catcher.shown[0].caption, QStringLiteral("Vidoria"));
        QCOMPARE(catcher.shown[0].style, UINT(MB_OK));
    }

    void keysEndIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        // Esc goes through reject and gives IDCANCEL, while both Enter keys give IDOK.
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(IDCANCEL);
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(IDOK);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(IDOK);
    }
    void keysEndIt()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        MessageCatcher catcher;
        CVidoriaActualSizeDlg viewer(pattern);
        // DoModal returns only when the window ends, so the key has to be sent from inside its
        // loop by this callback. Any other modal window is declined by returning false.
        WhenModalWindow([key](QWidget *window) {
            if (!qobject_cast<CVidoriaActualSizeDlg *>(window))
                return false;
            QTest::keyClick(window, Qt::Key(key));
            return true;
        });
        QCOMPARE(viewer.DoModal(), result);
        QVERIFY(catcher.shown.isEmpty());
    }

    void dragMovesTheWindowByThePicture()
    {
        MessageCatcher catcher;
        CVidoriaActualSizeDlg viewer(pattern);
        QVERIFY(viewer.Create());
        // Moved away from the screen's edge first, so that the move 45 to the left still leaves
        // the window on screen.
        viewer.move(100, 80);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        const QPoint start = viewer.pos();
        const QSize size = viewer.size();
        // The grip point lies inside the picture, halfway across and a third of the way down.
        const QPoint grip = viewer.mapToGlobal(QPoint(size.width() / 2, size.height() / 3));
        // Positions given on the screen: the window moves under the cursor.
        const auto at = [&viewer](const QPoint &global) { return viewer.mapFromGlobal(global); };

        // Each position is converted with the window's position at that moment, the way a real
        // cursor's would be. QTRY waits until the move has been carried out.
        QTest::mousePress(&viewer, Qt::LeftButton, {}, at(grip));
        QTest::mouseMove(&viewer, at(grip + QPoint(30, 20)));
        QTRY_COMPARE(viewer.pos(), start + QPoint(30, 20));
        // The offset is measured from the press, not from the last position: the window keeps the
        // grip under the cursor.
        QTest::mouseMove(&viewer, at(grip + QPoint(-45, 60)));
        QTRY_COMPARE(viewer.pos(), start + QPoint(-45, 60));
        // Dragging only moves the window; its size must stay the same.
        QCOMPARE(viewer.size(), size);
        // Released far outside the window: the drag still ends there.
        QTest::mouseRelease(&viewer, Qt::LeftButton, {}, at(grip + QPoint(-45, 60) + QPoint(0, 2000)));
        // A move after the release must not carry the window. The short wait lets any such move be
        // processed before the check.
        QTest::mouseMove(&viewer, at(grip + QPoint(200, 200)));
        QTest::qWait(20);
        QCOMPARE(viewer.pos(), start + QPoint(-45, 60));

        // The right button moves nothing.
        QTest::mousePress(&viewer, Qt::RightButton, {}, at(grip));
        // Neither the move nor the release should start or end a drag.
        QTest::mouseMove(&viewer, at(grip + QPoint(10, 10)));
        QTest::mouseRelease(&viewer, Qt::RightButton, {}, at(grip + QPoint(10, 10)));
        QTest::qWait(20);
        QCOMPARE(viewer.pos(), start + QPoint(-45, 60));
        QVERIFY(catcher.shown.isEmpty());
    }

    // From the real main window: a right press opens the size menu, its last
    // item the viewer, with drops on the window off, showing the picture at
    // the target size (or the blank canvas of that size).
    void viewActualSizeFromTheSizeMenu_data()
    {
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<QColor>("centre");
        // With no picture, the viewer shows the blank canvas, which is black at its centre. With
        // the dropped picture, the centre is red.
        QTest::newRow("blank canvas") << false << QColor(Qt::black);
        QTest::newRow("a red picture") << true << QColor(Qt::red);
    }
    void viewActualSizeFromTheSizeMenu()
    {
        QFETCH(bool, withPicture);
        QFETCH(QColor, centre);
        const QString red = files.filePath(QStringLiteral("red.png"));
        // The picture is 320 by 180, but the viewer is expected at 640 by 360 device pixels in
        // both rows, so (320,180) is the centre of that target size.
        QCOMPARE(RunProgram(QStringLiteral(VIDORIA_IMAGE_TOOL_PATH), {"-size", "320x180", "xc:red", red}), 0);

        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(window.Create());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (withPicture) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(red)});
            // The enter event is sent before the drop, as in a real drag from outside. The source
            // path check then proves the drop was taken.
            QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &enter);
            QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &drop);
            QCOMPARE(MainWindowProbe(window).Road().Picture().GetSourcePath(), red);
        }

        QString title;
        QSize pictureSize;
        QColor shownCentre;
        bool dropsOff = false;
        // Everything is read while the viewer is still open, because the main window's drop state
        // changes back once it closes. Esc then ends it.
        WhenModalWindow([&](QWidget *modal) {
            auto *viewer = qobject_cast<CVidoriaActualSizeDlg *>(modal);
            if (!viewer)
                return false;
            title = viewer->windowTitle();
            // The logical size times the ratio gives device pixels, so the expected 640 by 360
            // holds at any scale.
            pictureSize = viewer->size() * viewer->devicePixelRatioF();
            const QImage shown = shownPixels(viewer);
            shownCentre = shown.pixelColor(320, 180);
            // Drops must be off at both levels while the viewer is open.
            dropsOff = !MainWindowProbe(window).DropTarget().IsRegistered() && !window.acceptDrops();
            QTest::keyClick(viewer, Qt::Key_Escape);
            return true;
        });
        // The right press opens the menu, which runs its own loop, so the click on it is queued
        // beforehand. The 100 ms wait gives the menu time to appear.
        QTimer::singleShot(100, [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // value(1) gives null instead of failing when there are fewer than two actions. If the
            // item is not the viewer's, the menu is closed, and the test then fails on the empty
            // title.
            QAction *item = menu->actions().value(1);
            if (item && item->text() == QLatin1String("View Actual Size..."))
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            else
                menu->close();
        });
        // The press sits 6 pixels in from the window's left and bottom edges.
        QTest::mousePress(&window, Qt::RightButton, {}, QPoint(6, window.height() - 6));
        // Waits until the callback has read the viewer and closed it.
        QTRY_VERIFY(!title.isEmpty());

        QCOMPARE(title, QStringLiteral("Vidoria View Actual Size - Press Esc to Close"));
        QCOMPARE(pictureSize, QSize(640, 360));
        QCOMPARE(shownCentre, centre);
        QVERIFY(dropsOff);
        // Drops are back on at both levels once the viewer has closed.
        QVERIFY(MainWindowProbe(window).DropTarget().IsRegistered() && window.acceptDrops());
        QCOMPARE(MainWindowProbe(window).PopupClosed(), 0);
        QVERIFY(catcher.shown.isEmpty());
    }
};

// Creates the application the widgets need and runs each private slot as a test, with each _data
// slot supplying the rows for the slot of the same name.
QTEST_MAIN(TestActualSizeViewer)
#include "tst_actualsizeviewer.moc"

// The main window on a real X server with a real window manager: what only a
// window system does with a frameless window (its pixels on the screen,
// resizing by its border, maximising, its minimum size, dragging it), what
// its keys are with Shift and Ctrl held, files dragged from another program,
// and the mouse over disabled buttons, driven with real X input.
#include "controls/cpictureboxexs.h"
#include "core/appsettings.h"
#include "core/fontlist.h"
#include "core/toolsizes.h"
#include "platform/widgets/dialogtemplate.h"
#include "platform/widgets/skinbitmaps.h"
#include "resources/resourceids.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/mainwindowx11/x11input.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/mainwindowsupport.h"
#include "tests/support/testsupport.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

bool g_noDisplay = false;

// Counts the presses that reach a window, so that a step can wait for the
// window rather than for the clock.
class PressCounter : public QObject
{
public:
    explicit PressCounter(QWidget *window)
        : target(window)
    {
        window->installEventFilter(this);
    }
    int presses = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == target && event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }

private:
    QWidget *target;
};

// Counts the tip requests that Qt sends a control once the pointer rests on
// it. Installed after the window's own filter, it sees each one first.
class TipRequests : public QObject
{
public:
    explicit TipRequests(QWidget *control)
        : target(control)
    {
        qApp->installEventFilter(this);
    }
    ~TipRequests() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == target && event->type() == QEvent::ToolTip)
            ++count;
        return false;
    }

private:
    QWidget *target;
};

// The first item of each popup menu that opens while it lives; each is closed at once.
class PopupMenuWatch : public QObject
{
public:
    PopupMenuWatch()
    {
        connect(&timer, &QTimer::timeout, this, [this] {
            QWidget *popup = QApplication::activePopupWidget();
            if (!popup)
                return;
            const auto *menu = qobject_cast<QMenu *>(popup);
            firstItems << (menu && !menu->actions().isEmpty() ? menu->actions().first()->text() : QString());
            popup->close();
        });
        timer.start(50);
    }
    QStringList firstItems;

private:
    QTimer timer;
};

QPoint globalCentre(QWidget *control)
{
    return control->mapToGlobal(control->rect().center());
}

QWidget *item(CVidoriaDlg &window, int id)
{
    return GetDlgItem(&window, id);
}

// One skin piece where the window's piece table puts it.
struct Piece
{
    int id;
    QRect at; // client coordinates, the size drawn
};

QList<Piece> pieceTable(CVidoriaDlg &window)
{
    auto size = [](int id) { return SkinBitmapSize(QString::number(id)); };
    const int cw = window.width();
    const QRect p = MainWindowProbe(window).PictureBox()->geometry();
    const int pl = p.left(), pt = p.top(), pr = p.left() + p.width(), pb = p.top() + p.height();
    const QSize tl = size(IDB_SKIN_FRAME_TOP_LEFT), tr = size(IDB_SKIN_FRAME_TOP_RIGHT),
                br = size(IDB_SKIN_FRAME_BOTTOM_RIGHT), bl = size(IDB_SKIN_FRAME_BOTTOM_LEFT),
                top = size(IDB_SKIN_FRAME_TOP), right = size(IDB_SKIN_FRAME_RIGHT),
                bottom = size(IDB_SKIN_FRAME_BOTTOM), left = size(IDB_SKIN_FRAME_LEFT),
                tab = size(IDB_SKIN_PREVIEW_TAB);
    return {
        {IDB_SKIN_TITLE, QRect(0, 0, cw, size(IDB_SKIN_TITLE).height())},
        {IDB_SKIN_PREVIEW_TAB, QRect(QPoint(cw / 2 - tab.width() / 2, 37), tab)},
        {IDB_SKIN_FRAME_TOP_LEFT, QRect(QPoint(pl - tl.width(), pt - tl.height()), tl)},
        {IDB_SKIN_FRAME_TOP_RIGHT, QRect(QPoint(pr, pt - tr.height()), tr)},
        {IDB_SKIN_FRAME_BOTTOM_RIGHT, QRect(QPoint(pr, pb), br)},
        {IDB_SKIN_FRAME_BOTTOM_LEFT, QRect(QPoint(pl - bl.width(), pb), bl)},
        {IDB_SKIN_FRAME_TOP, QRect(pl, pt - top.height(), p.width(), top.height())},
        {IDB_SKIN_FRAME_RIGHT, QRect(pr, pt, right.width(), p.height())},
        {IDB_SKIN_FRAME_BOTTOM, QRect(pl, pb, p.width(), bottom.height())},
        {IDB_SKIN_FRAME_LEFT, QRect(pl - left.width(), pt, left.width(), p.height())},
    };
}

// What the screen shows at a client point: nothing of the skin where a
// control stands.
bool underAControl(CVidoriaDlg &window, const QPoint &point)
{
    for (QWidget *control : DialogChildControls(&window))
        if (control->isVisible() && control->geometry().contains(point))
            return true;
    return false;
}

} // namespace

class TestMainWindowX11 : public QObject
{
    Q_OBJECT

    std::unique_ptr<IsolatedSettings> settings;
    std::unique_ptr<MessageCatcher> catcher;
    std::unique_ptr<CVidoriaDlg> window;
    std::unique_ptr<PressCounter> pressCounter;
    QRect startGeometry;   // on the server, once laid out
    QPoint optionsAtStart; // the corner buttons' places then
    QPoint helpAtStart;

    QString mismatch; // what the last reaches() found instead
    QTemporaryDir files;
    QString picture;
    QString tone;

    // The window has the keyboard, and the control under the pointer the focus.
    void pointAtWithKeyboard(QWidget *control)
    {
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        // In from outside the window, as the pointer may rest where the control is already.
        PointerTo(window->geometry().bottomRight() + QPoint(20, 20));
        PointerTo(globalCentre(control));
        QTRY_VERIFY(control->hasFocus());
    }

    // A press that the window has had, and with a press on its border the
    // window manager has taken over, before the pointer moves on.
    void press()
    {
        const int before = pressCounter->presses;
        XInput({QStringLiteral("mousedown"), QStringLiteral("1")});
        QTRY_VERIFY(pressCounter->presses > before);
        QTest::qWait(100);
    }

    // Waits until the server, and the window with it, have the window at geometry.
    bool reaches(const QRect &geometry)
    {
        QRect server;
        QDeadlineTimer deadline(5000);
        while ((server = ServerGeometry(*window)) != geometry || window->geometry() != geometry) {
            if (deadline.hasExpired()) {
                auto text = [](const QRect &r) {
                    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
                };
                mismatch = QStringLiteral("expected %1, the server has %2, the window %3")
                               .arg(text(geometry), text(server), text(window->geometry()));
                return false;
            }
            QTest::qWait(50);
        }
        return true;
    }

    void checkLayout()
    {
        const int ww = window->width();
        const int wh = window->height();
        const QRect box = MainWindowProbe(*window).PictureBox()->geometry();
        const VideoSizePreset &preset = TargetVideoSizePreset();
        QVERIFY2(qAbs(box.width() - double(box.height()) * preset.width / preset.height) <= 1.0,
                 qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
        QWidget *create = item(*window, IDC_CREATE);
        QCOMPARE(create->x(), ww / 2 - create->width() / 2 - 3);
        QCOMPARE(create->y() + create->height(), wh - 15);
        const QPoint grown(ww - MainWindowProbe(*window).InitialWidth(), wh - MainWindowProbe(*window).InitialHeight());
        QCOMPARE(item(*window, IDC_OPTIONS)->pos(), optionsAtStart + grown);
        QCOMPARE(item(*window, IDC_HELP)->pos(), helpAtStart + grown);
    }

private slots:
    void initTestCase()
    {
        if (g_noDisplay)
            QSKIP(kNoDisplaySkip);
        QVERIFY2(!WindowManagerCheckWindow().isEmpty(),
                 qPrintable(QStringLiteral("DISPLAY=%1 has no window manager (no _NET_SUPPORTING_WM_CHECK on "
                                           "the root window): start the screen with scripts/display-server.")
                                .arg(qEnvironmentVariable("DISPLAY"))));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        picture = QDir(files.path()).filePath(QStringLiteral("red picture.png"));
        QCOMPARE(RunProgram(QStringLiteral(VIDORIA_IMAGE_TOOL_PATH),
                            {QStringLiteral("-size"), QStringLiteral("320x240"), QStringLiteral("xc:red"), picture}),
                 0);
        tone = MakeAudio(files.path(), QStringLiteral("tone.mp3"), 2.0);
        QVERIFY(!tone.isEmpty());
    }

    void init()
    {
        settings = std::make_unique<IsolatedSettings>();
        settings->writeGoodTools();
        QVERIFY(ReadStartupSettings());
        g_FontNames.clear();
        catcher = std::make_unique<MessageCatcher>();
        window = std::make_unique<CVidoriaDlg>();
        QVERIFY(window->Create());
        pressCounter = std::make_unique<PressCounter>(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Start-up has laid the window out once the font list is in.
        QTRY_VERIFY(!g_FontNames.isEmpty());
        // Room on every side to grow and to be dragged.
        window->move(120, 40);
        const QRect placed(QPoint(120, 40),
                           QSize(MainWindowProbe(*window).InitialWidth(), MainWindowProbe(*window).InitialHeight()));
        QVERIFY2(reaches(placed), qPrintable(mismatch));
        startGeometry = window->geometry();
        optionsAtStart = item(*window, IDC_OPTIONS)->pos();
        helpAtStart = item(*window, IDC_HELP)->pos();
        QTest::qWait(200);
    }

    void cleanup()
    {
        PointerRelease();
        QVERIFY(catcher->shown.isEmpty());
        pressCounter.reset();
        window.reset();
        catcher.reset();
        settings.reset();
    }

    void paintsTheSkinWhereThePieceTableSays()
    {
        const QRect client = window->geometry();
        const QList<Piece> pieces = pieceTable(*window);
        auto grab = [&] {
            return window->screen()
                ->grabWindow(0, client.x(), client.y(), client.width(), client.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        // The background at a free spot, bottom left below Save As; the screen
        // shows it once the window has been painted.
        const QPoint free(10, client.height() - 10);
        QVERIFY(!underAControl(*window, free));
        for (const Piece &piece : pieces)
            QVERIFY(!piece.at.contains(free));
        QTRY_COMPARE_WITH_TIMEOUT(grab().pixelColor(free), QColor(1, 75, 140), 5000);

        // Each piece sampled across itself, where no later piece and no control covers it.
        const QImage screen = grab();
        int compared = 0;
        for (int i = 0; i < pieces.size(); ++i) {
            const Piece &piece = pieces[i];
            const QImage bitmap = LoadSkinBitmap(QString::number(piece.id), 1.0).toImage();
            QVERIFY(!bitmap.isNull());
            for (int sx = 0; sx <= 8; ++sx) {
                for (int sy = 0; sy <= 8; ++sy) {
                    const QPoint inPiece(sx * (piece.at.width() - 1) / 8, sy * (piece.at.height() - 1) / 8);
                    const QPoint point = piece.at.topLeft() + inPiece;
                    bool covered = underAControl(*window, point);
                    for (int later = i + 1; later < pieces.size() && !covered; ++later)
                        covered = pieces[later].at.contains(point);
                    const QColor expected = bitmap.pixelColor(inPiece);
                    if (covered || expected.alpha() != 255)
                        continue;
                    QVERIFY2(screen.pixelColor(point) == expected,
                             qPrintable(QStringLiteral("piece %1 at %2,%3: %4 on the screen, %5 in the bitmap")
                                            .arg(piece.id)
                                            .arg(point.x())
                                            .arg(point.y())
                                            .arg(screen.pixelColor(point).name(), expected.name())));
                    ++compared;
                }
            }
        }
        QVERIFY(compared > 300);
    }

    void resizesByItsBorder_data()
    {
        QTest::addColumn<QPoint>("grip"); // client point pressed, negative from the right or bottom
        QTest::addColumn<QPoint>("drag");
        QTest::newRow("right edge") << QPoint(-2, 200) << QPoint(140, 0);
        QTest::newRow("bottom edge") << QPoint(250, -2) << QPoint(0, 110);
        QTest::newRow("bottom right corner") << QPoint(-2, -2) << QPoint(180, 130);
    }
    void resizesByItsBorder()
    {
        QFETCH(QPoint, grip);
        QFETCH(QPoint, drag);
        const QPoint from = startGeometry.topLeft()
            + QPoint(grip.x() < 0 ? startGeometry.width() + grip.x() : grip.x(),
                     grip.y() < 0 ? startGeometry.height() + grip.y() : grip.y());
        PointerTo(from);
        press();
        PointerTo(from + drag / 2);
        PointerTo(from + drag);
        PointerRelease();
        const QRect grown(startGeometry.topLeft(), startGeometry.size() + QSize(drag.x(), drag.y()));
        QVERIFY2(reaches(grown), qPrintable(mismatch));
        checkLayout();
    }

    void borderDragStopsAtTheInitialSize()
    {
        const QPoint corner = startGeometry.topLeft() + QPoint(startGeometry.width() - 2, startGeometry.height() - 2);
        PointerTo(corner);
        press();
        PointerTo(corner + QPoint(60, 60));
        PointerTo(corner - QPoint(200, 150));
        PointerRelease();
        QVERIFY2(reaches(startGeometry), qPrintable(mismatch));
        QCOMPARE(startGeometry.size(),
                 QSize(MainWindowProbe(*window).InitialWidth(), MainWindowProbe(*window).InitialHeight()));
        checkLayout();
    }

    void maximisesAndRestores_data()
    {
        QTest::addColumn<bool>("byDoubleClick");
        QTest::newRow("buttons") << false;
        QTest::newRow("double click at y 25") << true;
    }
    void maximisesAndRestores()
    {
        QFETCH(bool, byDoubleClick);
        auto toggle = [&](int buttonId) {
            if (byDoubleClick)
                DoubleClickAt(window->geometry().topLeft() + QPoint(200, 25));
            else
                QTest::mouseClick(item(*window, buttonId), Qt::LeftButton);
        };
        toggle(IDC_MAXIMIZE);
        QVERIFY2(reaches(window->screen()->availableGeometry()), qPrintable(mismatch));
        QVERIFY(item(*window, IDC_RESTORE)->isVisible());
        QVERIFY(!item(*window, IDC_MAXIMIZE)->isVisible());
        checkLayout();

        toggle(IDC_RESTORE);
        QVERIFY2(reaches(startGeometry), qPrintable(mismatch));
        QVERIFY(item(*window, IDC_MAXIMIZE)->isVisible());
        QVERIFY(!item(*window, IDC_RESTORE)->isVisible());
        checkLayout();
    }

    void doubleClickBelowTheTitleBandDoesNothing()
    {
        DoubleClickAt(startGeometry.topLeft() + QPoint(200, 26));
        QTest::qWait(500);
        QCOMPARE(ServerGeometry(*window), startGeometry);
        QVERIFY(!window->isMaximized());
        QVERIFY(item(*window, IDC_MAXIMIZE)->isVisible());
    }

    void followsTheCursorWhenDragged_data()
    {
        QTest::addColumn<QList<QPoint>>("cursor"); // where the cursor goes, in turn
        QTest::newRow("right and down") << QList<QPoint>{{300, 120}, {420, 200}};
        QTest::newRow("left and up") << QList<QPoint>{{60, 30}, {15, 10}};
    }
    void followsTheCursorWhenDragged()
    {
        QFETCH(QList<QPoint>, cursor);
        const QPoint grip(10, 5);
        PointerTo(startGeometry.topLeft() + grip);
        press();
        for (const QPoint &to : cursor) {
            PointerTo(to);
            QVERIFY2(reaches(QRect(to - grip, startGeometry.size())), qPrintable(mismatch));
        }
        PointerRelease();
        QTest::qWait(200);
        QCOMPARE(ServerGeometry(*window), QRect(cursor.last() - grip, startGeometry.size()));
    }
    // The keys 1 to 4 of the main keyboard choose the size whatever Shift or
    // Ctrl make of them; the numeric pad and the other digits type.
    void sizeKeysWithShiftAndCtrl_data()
    {
        QTest::addColumn<QString>("keys"); // as xdotool names them
        QTest::addColumn<int>("size");     // the size in force afterwards; 2 before
        QTest::addColumn<QString>("typed");
        QTest::newRow("1") << QStringLiteral("1") << 0 << QString();
        QTest::newRow("shift 1") << QStringLiteral("shift+1") << 0 << QString();
        QTest::newRow("shift 2") << QStringLiteral("shift+2") << 1 << QString();
        QTest::newRow("shift 4") << QStringLiteral("shift+4") << 3 << QString();
        QTest::newRow("ctrl 2") << QStringLiteral("ctrl+2") << 1 << QString();
        QTest::newRow("ctrl shift 1") << QStringLiteral("ctrl+shift+1") << 0 << QString();
        QTest::newRow("keypad 1 types") << QStringLiteral("KP_1") << 2 << QStringLiteral("1");
        QTest::newRow("5 types") << QStringLiteral("5") << 2 << QStringLiteral("5");
        QTest::newRow("shift 5 types") << QStringLiteral("shift+5") << 2 << QStringLiteral("%");
    }
    void sizeKeysWithShiftAndCtrl()
    {
        QFETCH(QString, keys);
        QFETCH(int, size);
        QFETCH(QString, typed);
        QCOMPARE(g_nTargetVideoSize, 2);
        pointAtWithKeyboard(MainWindowProbe(*window).PathEdit());
        MainWindowProbe(*window).PathEdit()->clear();
        PressKeys(keys);
        if (typed.isEmpty())
            QTRY_COMPARE(g_nTargetVideoSize, size);
        else
            QTRY_COMPARE(MainWindowProbe(*window).PathEdit()->text(), typed);
        QCOMPARE(g_nTargetVideoSize, size);
        QCOMPARE(MainWindowProbe(*window).PathEdit()->text(), typed);
    }

    // A file dragged from another program, through the X server's drag and
    // drop, is the drop target's wherever it is dropped on the window.
    void dropsAnywhereOnTheWindowAreTheDropTargets_data()
    {
        QTest::addColumn<int>("control"); // dropped on; 0 for a free spot of the surface
        QTest::newRow("path box") << int(IDC_PATH_EDIT);
        QTest::newRow("picture") << int(IDC_PICTURE_BOX);
        QTest::newRow("surface") << 0;
    }
    void dropsAnywhereOnTheWindowAreTheDropTargets()
    {
        QFETCH(int, control);
        const QString path = MainWindowProbe(*window).PathEdit()->text();
        const QPoint target =
            control ? globalCentre(item(*window, control)) : window->mapToGlobal(QPoint(12, window->height() - 12));
        const QRect sourceAt(1100, 620, 80, 80);
        QVERIFY(!window->geometry().intersects(sourceAt));
        QProcess source;
        QByteArray said;
        connect(&source, &QProcess::readyReadStandardOutput, &source, [&] { said += source.readAllStandardOutput(); });
        source.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        source.start(QStringLiteral(VIDORIA_FILE_DRAG_SOURCE),
                     {QString::number(sourceAt.x()), QString::number(sourceAt.y()), picture});
        QTRY_VERIFY(said.contains("ready"));
        PointerTo(sourceAt.center());
        XInput({QStringLiteral("mousedown"), QStringLiteral("1")});
        QTRY_VERIFY(said.contains("dragging"));
        PointerTo((sourceAt.center() + target) / 2);
        PointerTo(target + QPoint(4, 0));
        PointerTo(target);
        PointerRelease();
        QTRY_COMPARE(MainWindowProbe(*window).Road().Picture().GetSourcePath(), picture);
        QTRY_VERIFY(said.contains("ended copy"));
        source.terminate();
        QVERIFY(source.waitForFinished(10000));
        QCOMPARE(MainWindowProbe(*window).PathEdit()->text(), path);
    }

    // A disabled button takes no mouse input: a right click on it is a right
    // click on the window, which opens the size menu.
    void rightClickOnADisabledButtonIsTheWindows_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("audioCleared"); // an audio file chosen and cleared first
        QTest::newRow("play at start") << int(IDC_PLAY) << false;
        QTest::newRow("play after clear audio") << int(IDC_PLAY) << true;
        QTest::newRow("create at start") << int(IDC_CREATE) << false;
    }
    void rightClickOnADisabledButtonIsTheWindows()
    {
        QFETCH(int, button);
        QFETCH(bool, audioCleared);
        if (audioCleared) {
            g_bAutoPlayOnOpen = 0;
            DropFiles(window.get(), {tone});
            QCOMPARE(MainWindowProbe(*window).Road().AudioPath(), tone);
            QTest::mouseClick(item(*window, IDC_CLEAR_AUDIO), Qt::LeftButton);
            QVERIFY(MainWindowProbe(*window).Road().AudioPath().isEmpty());
        }
        QVERIFY(!item(*window, button)->isEnabled());
        PopupMenuWatch menus;
        PointerTo(globalCentre(item(*window, button)));
        XInput({QStringLiteral("mousedown"), QStringLiteral("3")});
        XInput({QStringLiteral("mouseup"), QStringLiteral("3")});
        QTRY_COMPARE(menus.firstItems, QStringList{QStringLiteral("Target Video Size")});
        QTest::qWait(300);
        QCOMPARE(menus.firstItems, QStringList{QStringLiteral("Target Video Size")});
    }

    void noTipOnADisabledButton()
    {
        QWidget *play = item(*window, IDC_PLAY);
        QVERIFY(!play->isEnabled());
        pointAtWithKeyboard(MainWindowProbe(*window).PathEdit());
        TipRequests requests(play);
        PointerTo(globalCentre(play));
        PointerTo(globalCentre(play) + QPoint(2, 1));
        QTRY_VERIFY(requests.count > 0);
        QVERIFY(!QToolTip::isVisible());
        // An enabled button's tip shows as before.
        PointerTo(globalCentre(item(*window, IDC_BROWSE_PICTURE)));
        PointerTo(globalCentre(item(*window, IDC_BROWSE_PICTURE)) + QPoint(2, 1));
        QTRY_VERIFY(QToolTip::isVisible());
        QToolTip::hideText();
    }
};

int main(int argc, char **argv)
{
    // Without a display the window system cannot be had; the test case says
    // so and skips rather than failing to start.
    g_noDisplay = StartOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    TestMainWindowX11 test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindowx11.moc"

// The main window on a real X server with a real window manager: what only a
// window system does with a frameless window (its pixels on the screen,
// resizing by its border, maximising, its minimum size, dragging it), driven
// with real X input.
#include "controls/cpictureboxexs.h"
#include "core/appsettings.h"
#include "core/fontlist.h"
#include "platform/widgets/dialogtemplate.h"
#include "platform/widgets/skinbitmaps.h"
#include "resources/resourceids.h"
#include "tests/support/testsupport.h"
#include "ui/cvidoriadlg.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

bool g_noDisplay = false;

QString runTool(const QString &tool, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(10000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The window named by _NET_SUPPORTING_WM_CHECK, when it names itself again as
// a living manager's check window does; empty when no manager answers.
QString windowManagerCheckWindow()
{
    const QRegularExpression id(QStringLiteral("window id # (0x[0-9a-f]+)"));
    const QString root = id.match(runTool(QStringLiteral("xprop"),
                                          {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}))
                             .captured(1);
    if (root.isEmpty())
        return QString();
    const QString self = id.match(runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), root,
                                                                    QStringLiteral("_NET_SUPPORTING_WM_CHECK")}))
                             .captured(1);
    return self == root ? root : QString();
}

// Real pointer input through the X server. Each step is given time to reach
// the window and, during a system resize, the window manager.
void pointer(const QStringList &steps)
{
    int code = 0;
    runTool(QStringLiteral("xdotool"), steps, &code);
    QVERIFY2(code == 0, qPrintable(QStringLiteral("xdotool ") + steps.join(QLatin1Char(' '))));
    QTest::qWait(150);
}

void moveTo(const QPoint &p)
{
    pointer({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
}

void release()
{
    pointer({QStringLiteral("mouseup"), QStringLiteral("1")});
}

void doubleClickAt(const QPoint &p)
{
    moveTo(p);
    pointer({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
             QStringLiteral("80"), QStringLiteral("1")});
}

// The window's place and size as the X server has them.
QRect serverGeometry(const QWidget &window)
{
    const QString shell = runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                                              QStringLiteral("--shell"),
                                                              QString::number(window.winId())});
    auto value = [&shell](const char *key) {
        return QRegularExpression(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(key)),
                                  QRegularExpression::MultilineOption)
            .match(shell)
            .captured(1)
            .toInt();
    };
    return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
}

// Counts the presses that reach a window, so that a step can wait for the
// window rather than for the clock.
class PressCounter : public QObject
{
public:
    explicit PressCounter(QWidget *window) : target(window) { window->installEventFilter(this); }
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
    const QRect p = window.PictureBox()->geometry();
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
    QRect startGeometry;  // on the server, once laid out
    QPoint optionsAtStart; // the corner buttons' places then
    QPoint helpAtStart;

    QString mismatch; // what the last reaches() found instead

    // A press that the window has had, and with a press on its border the
    // window manager has taken over, before the pointer moves on.
    void press()
    {
        const int before = pressCounter->presses;
        pointer({QStringLiteral("mousedown"), QStringLiteral("1")});
        QTRY_VERIFY(pressCounter->presses > before);
        QTest::qWait(100);
    }

    // Waits until the server, and the window with it, have the window at geometry.
    bool reaches(const QRect &geometry)
    {
        QRect server;
        QDeadlineTimer deadline(5000);
        while ((server = serverGeometry(*window)) != geometry || window->geometry() != geometry) {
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
        const QRect box = window->PictureBox()->geometry();
        const VideoSizePreset &preset = TargetVideoSizePreset();
        QVERIFY2(qAbs(box.width() - double(box.height()) * preset.width / preset.height) <= 1.0,
                 qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
        QWidget *create = item(*window, IDC_CREATE);
        QCOMPARE(create->x(), ww / 2 - create->width() / 2 - 3);
        QCOMPARE(create->y() + create->height(), wh - 15);
        const QPoint grown(ww - window->InitialWidth(), wh - window->InitialHeight());
        QCOMPARE(item(*window, IDC_OPTIONS)->pos(), optionsAtStart + grown);
        QCOMPARE(item(*window, IDC_HELP)->pos(), helpAtStart + grown);
    }

private slots:
    void initTestCase()
    {
        if (g_noDisplay)
            QSKIP("No DISPLAY is set: these tests need an X server with a window manager "
                  "(./test starts one with scripts/display-server).");
        QVERIFY2(!windowManagerCheckWindow().isEmpty(),
                 qPrintable(QStringLiteral("DISPLAY=%1 has no window manager (no _NET_SUPPORTING_WM_CHECK on "
                                           "the root window): start the screen with scripts/display-server.")
                                .arg(qEnvironmentVariable("DISPLAY"))));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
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
        const QRect placed(QPoint(120, 40), QSize(window->InitialWidth(), window->InitialHeight()));
        QVERIFY2(reaches(placed), qPrintable(mismatch));
        startGeometry = window->geometry();
        optionsAtStart = item(*window, IDC_OPTIONS)->pos();
        helpAtStart = item(*window, IDC_HELP)->pos();
        QTest::qWait(200);
    }

    void cleanup()
    {
        release();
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
        moveTo(from);
        press();
        moveTo(from + drag / 2);
        moveTo(from + drag);
        release();
        const QRect grown(startGeometry.topLeft(), startGeometry.size() + QSize(drag.x(), drag.y()));
        QVERIFY2(reaches(grown), qPrintable(mismatch));
        checkLayout();
    }

    void borderDragStopsAtTheInitialSize()
    {
        const QPoint corner = startGeometry.topLeft() + QPoint(startGeometry.width() - 2, startGeometry.height() - 2);
        moveTo(corner);
        press();
        moveTo(corner + QPoint(60, 60));
        moveTo(corner - QPoint(200, 150));
        release();
        QVERIFY2(reaches(startGeometry), qPrintable(mismatch));
        QCOMPARE(startGeometry.size(), QSize(window->InitialWidth(), window->InitialHeight()));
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
                doubleClickAt(window->geometry().topLeft() + QPoint(200, 25));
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
        doubleClickAt(startGeometry.topLeft() + QPoint(200, 26));
        QTest::qWait(500);
        QCOMPARE(serverGeometry(*window), startGeometry);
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
        moveTo(startGeometry.topLeft() + grip);
        press();
        for (const QPoint &to : cursor) {
            moveTo(to);
            QVERIFY2(reaches(QRect(to - grip, startGeometry.size())), qPrintable(mismatch));
        }
        release();
        QTest::qWait(200);
        QCOMPARE(serverGeometry(*window), QRect(cursor.last() - grip, startGeometry.size()));
    }
};

int main(int argc, char **argv)
{
    // Without a display the window system cannot be had; the test case says
    // so and skips rather than failing to start.
    g_noDisplay = qEnvironmentVariableIsEmpty("DISPLAY");
    if (g_noDisplay)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestMainWindowX11 test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindowx11.moc"

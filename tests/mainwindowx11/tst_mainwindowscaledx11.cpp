// The main window on a screen that is small for it: with every pixel counted
// twice, the X server's 1280x800 screen has room for 640x400 of the window's
// own pixels, less than the window's template asks for.
#include "controls/cpictureboxexs.h"
#include "core/appsettings.h"
#include "core/fontlist.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"
#include "tests/mainwindowx11/x11input.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/testsupport.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

namespace {

bool g_noDisplay = false;

QRect globalRect(QWidget *control)
{
    return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
}

} // namespace

class TestMainWindowScaledX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (g_noDisplay)
            QSKIP(kNoDisplaySkip);
        QVERIFY(!WindowManagerCheckWindow().isEmpty());
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    }

    void fitsTheScreen()
    {
        IsolatedSettings settings;
        settings.writeGoodTools();
        QVERIFY(ReadStartupSettings());
        g_FontNames.clear();
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(window.Create());
        const QRect room = window.screen()->availableGeometry();
        // The screen is too small for the window as its template makes it.
        QVERIFY(MainWindowProbe(window).InitialHeight() > room.height());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!g_FontNames.isEmpty()); // laid out
        QTRY_VERIFY(room.contains(window.frameGeometry()));

        // What the X server and the window manager were told, in the screen's own pixels.
        const qreal ratio = window.devicePixelRatioF();
        const QRect server = ServerGeometry(window);
        const QRect screenPixels(room.topLeft() * ratio, room.size() * ratio);
        QVERIFY2(screenPixels.contains(server),
                 qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                .arg(server.width())
                                .arg(server.height())
                                .arg(server.x())
                                .arg(server.y())));
        const QSize minimum = ServerMinimumSize(window);
        QVERIFY(minimum.isValid());
        QVERIFY2(minimum.width() <= screenPixels.width() && minimum.height() <= screenPixels.height(),
                 qPrintable(QStringLiteral("smallest %1x%2").arg(minimum.width()).arg(minimum.height())));

        // Create is on the screen, and the layout is the window's usual one at this size.
        QWidget *create = GetDlgItem(&window, IDC_CREATE);
        QWidget *saveAs = GetDlgItem(&window, IDC_SAVE_AS);
        QVERIFY(room.contains(globalRect(create)));
        const int ww = window.width();
        const int wh = window.height();
        QCOMPARE(create->x(), ww / 2 - create->width() / 2 - 3);
        QCOMPARE(create->y() + create->height(), wh - 15);
        QCOMPARE(saveAs->pos(), QPoint(20, create->y() - 48));
        const QRect box = MainWindowProbe(window).PictureBox()->geometry();
        const VideoSizePreset &preset = TargetVideoSizePreset();
        QVERIFY(box.height() > 0);
        QVERIFY(qAbs(box.width() - double(box.height()) * preset.width / preset.height) <= 1.0);
        QVERIFY(box.bottom() < saveAs->y());
        for (QWidget *control : DialogChildControls(&window))
            if (control->isVisible() && !control->geometry().isEmpty())
                QVERIFY2(window.rect().contains(control->geometry()), qPrintable(control->accessibleName()));
        QVERIFY(catcher.shown.isEmpty());
    }
};

int main(int argc, char **argv)
{
    g_noDisplay = StartOffscreenWithoutDisplay();
    // Every pixel of the window counted twice, as on a dense screen.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestMainWindowScaledX11 test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindowscaledx11.moc"

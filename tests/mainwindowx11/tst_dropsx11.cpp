// Drops on the main window from another program, through the X server's drag
// and drop: while the text dialog is open, and of data that carries no file.
// The source is a process of its own (vidoria-file-drag-source) that reports
// what the target answered to the drop.
#include "controls/cpictureboxexs.h"
#include "core/appsettings.h"
#include "core/fontlist.h"
#include "core/toolsizes.h"
#include "resources/resourceids.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/mainwindowx11/x11input.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/mainwindowsupport.h"
#include "tests/support/testsupport.h"
#include "tests/textdialog/textdialogfixtures.h"
#include "ui/cvidoriatextdlg.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

bool g_noDisplay = false;

QPoint globalCentre(QWidget *control)
{
    return control->mapToGlobal(control->rect().center());
}

// A spot of the screen for the source that none of the windows covers.
QRect freeSpot(const QList<QRect> &taken)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize size(80, 80);
    for (const QPoint &corner : {screen.bottomRight() - QPoint(100, 100), screen.bottomLeft() + QPoint(20, -100),
                                 screen.topRight() + QPoint(-100, 20), screen.topLeft() + QPoint(20, 20)}) {
        const QRect spot(corner, size);
        if (std::none_of(taken.begin(), taken.end(), [&](const QRect &r) { return r.intersects(spot); }))
            return spot;
    }
    return QRect();
}

// Another program's drag: pressed on its window, moved over to a point and
// released there, with real pointer input.
class DragFromAnotherProgram
{
public:
    // arguments after the place: a file's path, or "--text" and the text.
    DragFromAnotherProgram(const QRect &at, const QStringList &what)
        : place(at)
    {
        QObject::connect(&source, &QProcess::readyReadStandardOutput, &source,
                         [this] { said += source.readAllStandardOutput(); });
        source.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        source.start(QStringLiteral(VIDORIA_FILE_DRAG_SOURCE),
                     QStringList{QString::number(at.x()), QString::number(at.y())} + what);
    }
    ~DragFromAnotherProgram()
    {
        // A check that failed mid-drag leaves the button down; the next drag needs it up.
        if (held)
            release();
        source.terminate();
        source.waitForFinished(10000);
    }

    bool ready()
    {
        return QTest::qWaitFor([this] { return said.contains("ready"); }, 10000);
    }
    // Pressed and carried over to target; the pointer rests there, still held.
    bool carryTo(const QPoint &target)
    {
        PointerTo(place.center());
        XInput({QStringLiteral("mousedown"), QStringLiteral("1")});
        held = true;
        if (!QTest::qWaitFor([this] { return said.contains("dragging"); }, 10000))
            return false;
        PointerTo((place.center() + target) / 2);
        PointerTo(target + QPoint(4, 0));
        PointerTo(target);
        return true;
    }
    void release()
    {
        PointerRelease();
        held = false;
    }
    // The target's answer to the drop, as the source read it.
    QByteArray finished()
    {
        if (!QTest::qWaitFor([this] { return said.contains("finished"); }, 10000))
            return QByteArray();
        const qsizetype at = said.indexOf("finished");
        return said.mid(at, said.indexOf('\n', at) - at);
    }

    QByteArray said;

private:
    QRect place;
    QProcess source;
    bool held = false;
};

// A picture box pixel: what the box shows, not how it was made.
QRgb shownPixel(CVidoriaDlg &window)
{
    const QImage shown = MainWindowProbe(window).PictureBox()->grab().toImage();
    return shown.pixel(shown.rect().center());
}

} // namespace

class TestDropsX11 : public QObject
{
    Q_OBJECT

    std::unique_ptr<IsolatedSettings> settings;
    std::unique_ptr<MessageCatcher> catcher;
    std::unique_ptr<CVidoriaDlg> window;
    QTemporaryDir files;
    QString picture;

private slots:
    void initTestCase()
    {
        if (g_noDisplay)
            QSKIP(kNoDisplaySkip);
        QVERIFY2(!WindowManagerCheckWindow().isEmpty(),
                 qPrintable(QStringLiteral("DISPLAY=%1 has no window manager: start the screen with "
                                           "scripts/display-server.")
                                .arg(qEnvironmentVariable("DISPLAY"))));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        picture = QDir(files.path()).filePath(QStringLiteral("red picture.png"));
        QCOMPARE(RunProgram(QStringLiteral(VIDORIA_IMAGE_TOOL_PATH),
                            {QStringLiteral("-size"), QStringLiteral("320x240"), QStringLiteral("xc:red"), picture}),
                 0);
    }

    void init()
    {
        settings = std::make_unique<IsolatedSettings>();
        settings->writeGoodTools();
        QVERIFY(ReadStartupSettings());
        g_FontNames.clear();
        catcher = std::make_unique<MessageCatcher>();
        window = std::make_unique<CVidoriaDlg>();
        QVERIFY(UpOnScreen(*window));
        // Left on the screen, so that the text dialog opens to its right.
        window->move(20, 40);
        QTRY_COMPARE(window->pos(), QPoint(20, 40));
    }

    void cleanup()
    {
        window.reset();
        catcher.reset();
        settings.reset();
    }

    // The drop target stays registered while the text dialog is open: a
    // picture dragged onto the part of the picture box the dialog leaves
    // uncovered is previewed, and dropped it is taken. Clicks still go to the
    // dialog alone.
    void aPictureDroppedWhileTheTextDialogIsOpenIsTaken()
    {
        QVERIFY(MainWindowProbe(*window).Road().Picture().GetSourcePath().isEmpty());
        QWidget *box = MainWindowProbe(*window).PictureBox();
        bool dialogStayed = false;
        bool clickKeptOut = false;
        const bool ran = WithTextDialog(*window, [&](CVidoriaTextDlg &dialog) {
            const QRect dialogAt = dialog.frameGeometry();
            const QPoint target = box->mapToGlobal(QPoint(box->width() / 4, box->height() / 2));
            QVERIFY2(!dialogAt.contains(target), "the dialog covers the picture box's left part");
            const QRect sourceAt = freeSpot({window->frameGeometry(), dialogAt});
            QVERIFY(sourceAt.isValid());
            QCOMPARE(qRed(shownPixel(*window)), 0); // the blank canvas

            DragFromAnotherProgram drag(sourceAt, {picture});
            QVERIFY(drag.ready());
            QVERIFY(drag.carryTo(target));
            QTRY_COMPARE(shownPixel(*window), qRgb(255, 0, 0));
            drag.release();
            QCOMPARE(drag.finished(), QByteArray("finished accepted copy"));
            QTRY_COMPARE(MainWindowProbe(*window).Road().Picture().GetSourcePath(), picture);
            dialogStayed = dialog.isVisible();

            // The dialog is modal for the pointer as before: a click on the
            // main window's clear-picture button does nothing.
            QWidget *clear = GetDlgItem(window.get(), IDC_CLEAR_PICTURE);
            QVERIFY(clear->isVisible());
            QVERIFY(!dialogAt.contains(globalCentre(clear)));
            PointerTo(globalCentre(clear));
            XInput({QStringLiteral("click"), QStringLiteral("1")});
            QTest::qWait(300);
            clickKeptOut = MainWindowProbe(*window).Road().Picture().GetSourcePath() == picture && dialog.isVisible();
            dialog.accept();
        });
        QVERIFY(ran);
        QVERIFY(dialogStayed);
        QVERIFY(clickKeptOut);
        // OK keeps the text, over the picture dropped meanwhile: that is
        // the picture Create encodes.
        const QImage made(MainWindowProbe(*window).Road().Picture().GetDisplayPicture());
        QVERIFY(!made.isNull());
        int red = 0;
        int white = 0;
        for (int y = 0; y < made.height(); y += 2)
            for (int x = 0; x < made.width(); x += 2) {
                const QColor c = made.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
                white += c.red() > 200 && c.green() > 200 && c.blue() > 200;
            }
        QVERIFY2(red > made.width() * made.height() / 8, "the dropped picture is not in it");
        QVERIFY2(white > 50, "the text is not on it");
    }

    // Data that carries no file (text dragged from an editor) is not taken,
    // and the drop says so to the source: refused, with no action done.
    // A file of a kind the program does not take is refused by the window,
    // but the drop of a file list itself succeeds.
    void theDropReportsWhetherItCarriedAFile_data()
    {
        QTest::addColumn<int>("control"); // dropped on; 0 for a free spot of the surface
        QTest::addColumn<bool>("asText");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("text on the path box") << int(IDC_PATH_EDIT) << true << QByteArray("finished refused none");
        QTest::newRow("text on the picture") << int(IDC_PICTURE_BOX) << true << QByteArray("finished refused none");
        QTest::newRow("text on the surface") << 0 << true << QByteArray("finished refused none");
        QTest::newRow("unknown file on the picture")
            << int(IDC_PICTURE_BOX) << false << QByteArray("finished accepted copy");
    }
    void theDropReportsWhetherItCarriedAFile()
    {
        QFETCH(int, control);
        QFETCH(bool, asText);
        QFETCH(QByteArray, answer);
        const QString path = MainWindowProbe(*window).PathEdit()->text();
        const QString notes = QDir(files.path()).filePath(QStringLiteral("notes.txt"));
        QFile notesFile(notes);
        QVERIFY(notesFile.open(QIODevice::WriteOnly));
        notesFile.write("not a picture\n");
        notesFile.close();
        const QPoint target = control ? globalCentre(GetDlgItem(window.get(), control))
                                      : window->mapToGlobal(QPoint(12, window->height() - 12));
        DragFromAnotherProgram drag(freeSpot({window->frameGeometry()}),
                                    asText ? QStringList{QStringLiteral("--text"), picture} : QStringList{notes});
        QVERIFY(drag.ready());
        QVERIFY(drag.carryTo(target));
        drag.release();
        QCOMPARE(drag.finished(), answer);
        QVERIFY(MainWindowProbe(*window).Road().Picture().GetSourcePath().isEmpty());
        QCOMPARE(MainWindowProbe(*window).PathEdit()->text(), path);
    }
};

int main(int argc, char **argv)
{
    g_noDisplay = StartOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    TestDropsX11 test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dropsx11.moc"

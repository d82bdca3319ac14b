// Where each window of the program opens over the real main window, read
// from the X server: the frame the window manager put round it and where it
// put it, whether the window was opened at once after start or later.
#include "controls/ccustomcombobox.h"
#include "controls/cpictureboxexs.h"
#include "core/appsettings.h"
#include "core/fontlist.h"
#include "core/toolrunner.h"
#include "platform/messagebox.h"
#include "platform/widgets/desktopservices.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/mainwindowx11/x11input.h"
#include "tests/opendialog/opendialogdriver.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/testsupport.h"
#include "ui/cvddefaultfilelocationsdlg.h"
#include "ui/cvidoriaactualsizedlg.h"
#include "ui/cvidoriatextdlg.h"
#include "ui/cvidoriavideobuildprogressdlg.h"
#include "ui/mainwindow/cvidoriadlg.h"
#include "ui/textdialogposition.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

bool g_noDisplay = false;

// The window's outer rectangle as the X server and the window manager have
// it: the client where xwininfo finds it, grown by the frame the manager
// tells; null until the manager has framed it.
std::optional<QRect> serverOuterRect(const QWidget *window)
{
    const std::optional<QMargins> frame = ServerFrame(*window);
    const QString info =
        RunX11Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    if (!frame || !info.contains(QLatin1String("IsViewable")))
        return std::nullopt;
    auto value = [&info](const char *key) {
        return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(key)))
            .match(info)
            .captured(1)
            .toInt();
    };
    const QRect client(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
    return client.marginsAdded(*frame);
}

// The outer rectangle once it has stayed the same for a while: the window
// has reached its place.
std::optional<QRect> settledOuterRect(const QWidget *window)
{
    std::optional<QRect> last;
    int same = 0;
    QDeadlineTimer deadline(8000);
    while (!deadline.hasExpired()) {
        const std::optional<QRect> now = serverOuterRect(window);
        same = now && now == last ? same + 1 : 0;
        last = now;
        if (same >= 3)
            return last;
        QTest::qWait(100);
    }
    return std::nullopt;
}

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The place moved into the area, its top-left corner first.
QPoint movedInside(QPoint at, const QSize &size, const QRect &area)
{
    at.setX(qMax(area.x(), qMin(at.x(), area.x() + area.width() - size.width())));
    at.setY(qMax(area.y(), qMin(at.y(), area.y() + area.height() - size.height())));
    return at;
}

// Centred over the rectangle, then moved into the area.
QPoint centredInside(const QSize &size, const QRect &over, const QRect &area)
{
    return movedInside(
        QPoint(over.x() + over.width() / 2 - size.width() / 2, over.y() + over.height() / 2 - size.height() / 2), size,
        area);
}

QRect workArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class TestPlacementX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir work;
    std::unique_ptr<IsolatedSettings> settings;
    std::unique_ptr<CVidoriaDlg> window;

    // The main window made and shown; with settle, also moved to place (a
    // negative coordinate counts from the screen's far edge) and settled there.
    QRect startWindow(bool settle, QPoint place = QPoint(40, 40))
    {
        window = std::make_unique<CVidoriaDlg>();
        if (!window->Create())
            return QRect();
        window->show();
        if (!settle)
            return QRect();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return QRect();
        const QRect area = workArea();
        if (place.x() < 0)
            place.setX(area.x() + area.width() - window->width() + place.x());
        window->move(place);
        if (!QTest::qWaitFor(
                [&] {
                    const std::optional<QRect> now = serverOuterRect(window.get());
                    return now && now->topLeft() == place;
                },
                8000))
            return QRect();
        return settledOuterRect(window.get()).value_or(QRect());
    }

    // Runs open, which opens a modal window; once one of type T is up and has
    // reached its place, notes its outer rectangle and the main window's, and
    // ends it with close.
    template <typename T>
    bool seeModal(const std::function<void()> &open, const std::function<void(T *)> &close, QRect *outer, QRect *owner,
                  const std::function<void(T *)> &look = nullptr)
    {
        bool seen = false;
        WhenModalWindow([&](QWidget *modal) {
            auto *shown = qobject_cast<T *>(modal);
            if (!shown || !shown->isVisible())
                return false;
            if (const std::optional<QRect> rect = settledOuterRect(shown)) {
                *outer = *rect;
                *owner = serverOuterRect(window.get()).value_or(QRect());
                seen = true;
                if (look)
                    look(shown);
            }
            close(shown);
            return true;
        });
        open();
        return seen;
    }

private slots:
    void initTestCase()
    {
        if (g_noDisplay)
            QSKIP(kNoDisplaySkip);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(work.isValid());
        InstallDesktopServices();
    }

    void init()
    {
        settings = std::make_unique<IsolatedSettings>();
        settings->writeGoodTools();
        QVERIFY(ReadStartupSettings());
        g_FontNames.clear();
    }

    void cleanup()
    {
        window.reset();
        settings.reset();
    }

    // A dialog without a place of its own opens centred over the main window,
    // and a message box too, also when opened the moment the window shows.
    void dialogsOpenCentredOverTheirOwner_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("options dialog, at once") << "options" << true;
        QTest::newRow("options dialog, later") << "options" << false;
        QTest::newRow("message box, at once") << "message" << true;
        QTest::newRow("message box, later") << "message" << false;
    }
    void dialogsOpenCentredOverTheirOwner()
    {
        QFETCH(QString, kind);
        QFETCH(bool, atOnce);
        startWindow(!atOnce, QPoint(300, 150));
        QVERIFY(window);
        QRect outer, owner;
        bool seen = false;
        if (kind == QLatin1String("options")) {
            seen = seeModal<CVDDefaultFileLocationsDlg>(
                [&] { QTest::mouseClick(GetDlgItem(window.get(), IDC_OPTIONS), Qt::LeftButton); },
                [](CVDDefaultFileLocationsDlg *d) { QTest::mouseClick(GetDlgItem(d, IDCANCEL), Qt::LeftButton); },
                &outer, &owner);
        } else {
            seen = seeModal<QMessageBox>(
                [&] {
                    MessageBoxA(window.get(), QStringLiteral("Where do I open?"), QStringLiteral("Vidoria"), MB_OK);
                },
                [](QMessageBox *box) { box->accept(); }, &outer, &owner);
        }
        QVERIFY2(seen, "the window never settled");
        QVERIFY(!owner.isEmpty());
        QVERIFY2(workArea().contains(outer), qPrintable(text(outer)));
        QCOMPARE(outer.topLeft(), centredInside(outer.size(), owner, workArea()));
    }

    // The save dialog too, also before the main window has been moved.
    void saveAsOpensCentredOverTheWindow_data()
    {
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("at once") << true;
        QTest::newRow("after a move") << false;
    }
    void saveAsOpensCentredOverTheWindow()
    {
        QFETCH(bool, atOnce);
        startWindow(!atOnce, QPoint(300, 150));
        QVERIFY(window);
        QRect outer, owner;
        const bool seen =
            seeModal<QFileDialog>([&] { QTest::mouseClick(GetDlgItem(window.get(), IDC_SAVE_AS), Qt::LeftButton); },
                                  [](QFileDialog *d) { d->reject(); }, &outer, &owner);
        QVERIFY2(seen, "the save dialog never settled");
        QVERIFY(!owner.isEmpty());
        QCOMPARE(outer.topLeft(), centredInside(outer.size(), owner, workArea()));
    }

    // The viewer's template puts it at 0,0 of its owner's client area, the
    // main window's; a window larger than the screen shows its top-left part.
    void viewerOpensAtTheWindowsClientOrigin_data()
    {
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<int>("size"); // the target size's index
        QTest::newRow("window on the left") << QPoint(60, 100) << 2;
        QTest::newRow("window on the right") << QPoint(-20, 120) << 2;
        QTest::newRow("larger than the screen") << QPoint(200, 60) << 0;
    }
    void viewerOpensAtTheWindowsClientOrigin()
    {
        QFETCH(QPoint, place);
        QFETCH(int, size);
        g_nTargetVideoSize = size;
        QVERIFY(!startWindow(true, place).isEmpty());
        const QRect owner = serverOuterRect(window.get()).value_or(QRect());
        const std::optional<QMargins> ownerFrame = ServerFrame(*window);
        QVERIFY(ownerFrame);
        const QPoint clientOrigin = owner.marginsRemoved(*ownerFrame).topLeft();
        MessageCatcher catcher;
        QRect outer, ignored;
        const bool seen = seeModal<CVidoriaActualSizeDlg>(
            [&] { window->OnViewActualSize(); }, [](CVidoriaActualSizeDlg *d) { d->close(); }, &outer, &ignored);
        QVERIFY2(seen, "the viewer never settled");
        QVERIFY(catcher.shown.isEmpty());
        QCOMPARE(outer.topLeft(), movedInside(clientOrigin, outer.size(), workArea()));
    }

    // The progress window's template asks to be centred on the screen.
    void progressWindowOpensCentredOnTheScreen()
    {
        startWindow(true, QPoint(20, 20));
        const QString picture = MakeSourcePicture(work.path(), QStringLiteral("p.jpg"), 320, 240);
        const QString audio = MakeAudio(work.path(), QStringLiteral("a.mp3"), 30.0);
        QVERIFY(!picture.isEmpty() && !audio.isEmpty());
        CVidoriaVideoBuildProgressDlg progress(picture, audio, 30.0, work.filePath(QStringLiteral("v.webm")),
                                               window.get());
        QRect outer, owner;
        const bool seen = seeModal<CVidoriaVideoBuildProgressDlg>(
            [&] { progress.DoModal(); }, [](CVidoriaVideoBuildProgressDlg *p) { p->OnCancelBuild(); }, &outer, &owner);
        QVERIFY2(seen, "the progress window never settled");
        QCOMPARE(outer.topLeft(), centredInside(outer.size(), workArea(), workArea()));
    }

    // The text dialog's first place comes from the main window's real
    // rectangle and the dialog's own with its frame, in every run.
    void textDialogFirstOpensBesideTheWindow_data()
    {
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("at once") << true << QPoint();
        QTest::newRow("window on the left") << false << QPoint(40, 60);
        QTest::newRow("window on the right") << false << QPoint(-30, 90);
    }
    void textDialogFirstOpensBesideTheWindow()
    {
        QFETCH(bool, atOnce);
        QFETCH(QPoint, place);
        startWindow(!atOnce, place);
        QVERIFY(window);
        MessageCatcher catcher;
        QRect outer, owner;
        const bool seen = seeModal<CVidoriaTextDlg>(
            [&] { QTest::mouseClick(GetDlgItem(window.get(), IDC_ADD_TEXT), Qt::LeftButton); },
            [](CVidoriaTextDlg *d) { d->reject(); }, &outer, &owner);
        QVERIFY2(seen, "the text dialog never settled");
        const QRect desktop = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(outer.topLeft(), FirstTextDialogPosition(QRect(QPoint(), outer.size()), owner, desktop));
    }

    // The font list drops down below its box, as tall as the template makes
    // box and list together, however many fonts there are.
    void fontListDropsDownAsTallAsItsTemplate()
    {
        startWindow(true, QPoint(40, 40));
        QTRY_VERIFY_WITH_TIMEOUT(!g_FontNames.isEmpty(), 20000);
        MessageCatcher catcher;
        QRect listRect, boxRect;
        int templateHeight = 0;
        bool pointerOverBox = false;
        QRect outer, owner;
        const bool seen = seeModal<CVidoriaTextDlg>(
            [&] { QTest::mouseClick(GetDlgItem(window.get(), IDC_ADD_TEXT), Qt::LeftButton); },
            [](CVidoriaTextDlg *d) { d->reject(); }, &outer, &owner,
            [&](CVidoriaTextDlg *d) {
                auto *box = qobject_cast<CCustomComboBox *>(GetDlgItem(d, IDC_TEXT_FONT));
                const QFontMetrics metrics(box->font());
                for (const DialogItemTemplate &item : FindDialogTemplate(IDD_TEXT_DIALOG)->items)
                    if (item.id == IDC_TEXT_FONT)
                        templateHeight = int(item.cy * metrics.height() * 0.125 + 0.5);
                // Pressed where it is on the screen, through the X server. The
                // window manager may still be placing the dialog, so the press
                // waits until the server has put the pointer over the box, and
                // until the manager has made the dialog the active window: its
                // activation coming after the press would close the list again.
                pointerOverBox =
                    QTest::qWaitForWindowActive(d, 5000)
                    && QTest::qWaitFor(
                        [&] {
                            const QPoint at = box->mapToGlobal(QPoint(box->width() / 2, box->height() / 2));
                            RunX11Tool(QStringLiteral("xdotool"),
                                       {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
                            return QTest::qWaitFor([&] { return box->underMouse(); }, 500);
                        },
                        5000);
                if (!pointerOverBox)
                    return;
                RunX11Tool(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
                QWidget *list = box->view()->window();
                if (QTest::qWaitFor([&] { return list->isVisible() && serverOuterRect(list).has_value(); }, 5000)
                    || QTest::qWaitFor([&] { return list->isVisible(); }, 100)) {
                    QTest::qWait(300);
                    const QString info =
                        RunX11Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(list->winId())});
                    auto value = [&info](const char *key) {
                        return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(key)))
                            .match(info)
                            .captured(1)
                            .toInt();
                    };
                    listRect = QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                                     value("Height"));
                    boxRect = QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
                    box->hidePopup();
                }
            });
        QVERIFY2(seen, "the text dialog never settled");
        QVERIFY2(pointerOverBox, "the pointer never came over the font box");
        QVERIFY2(!listRect.isEmpty(), "the font list did not drop down");
        QVERIFY(templateHeight > 300);
        QCOMPARE(listRect.top(), boxRect.bottom() + 1);
        QCOMPARE(listRect.height() + boxRect.height(), templateHeight);
    }

    // The open dialog leaves the picture box in sight where the screen has
    // room.
    // The size, type and date of each file show whole, even after those
    // columns were made narrow in an earlier dialog (which the file dialog
    // remembers).
    void openDialogShowsSizeTypeAndDateWhole()
    {
        startWindow(true, QPoint(10, 40));
        settings->write(QStringLiteral("PictureFilePath"), work.path());
        QVERIFY(!MakeSourcePicture(work.path(), QStringLiteral("big picture.bmp"), 400, 210, QStringLiteral("bmp24"))
                     .isEmpty());
        MessageCatcher catcher;
        QStringList cut;
        for (int opening = 0; opening < 2; ++opening) {
            const bool opened = InOpenDialog(*window, IDC_BROWSE_PICTURE, [&](QFileDialog *dialog) {
                dialog->setViewMode(QFileDialog::Detail);
                QVERIFY(ListEntry(dialog, QStringLiteral("big picture.bmp")).isValid());
                auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
                QVERIFY(details);
                QHeaderView *header = details->header();
                QTest::qWait(200);
                for (int column = 1; column < header->count(); ++column) {
                    if (opening == 0) {
                        // As if dragged narrow by its edge.
                        header->resizeSection(column, 12);
                    } else if (header->sectionSize(column)
                               < static_cast<QAbstractItemView *>(details)->sizeHintForColumn(column)) {
                        cut << details->model()->headerData(column, Qt::Horizontal).toString();
                    }
                }
            });
            QVERIFY(opened);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("cut: ") + cut.join(QStringLiteral(", "))));
    }

    void openDialogLeavesThePreviewInSight_data()
    {
        QTest::addColumn<QPoint>("place");
        QTest::newRow("window on the left") << QPoint(10, 40);
        QTest::newRow("window on the right") << QPoint(-10, 40);
    }
    void openDialogLeavesThePreviewInSight()
    {
        QFETCH(QPoint, place);
        const QRect mainRect = startWindow(true, place);
        QVERIFY(!mainRect.isEmpty());
        settings->write(QStringLiteral("PictureFilePath"), work.path());
        QVERIFY(!MakeSourcePicture(work.path(), QStringLiteral("big picture.bmp"), 400, 210, QStringLiteral("bmp24"))
                     .isEmpty());
        MessageCatcher catcher;
        QRect outer;
        const bool opened = InOpenDialog(*window, IDC_BROWSE_PICTURE, [&](QFileDialog *dialog) {
            QVERIFY(ListEntry(dialog, QStringLiteral("big picture.bmp")).isValid());
            const std::optional<QRect> rect = settledOuterRect(dialog);
            QVERIFY(rect);
            outer = *rect;
        });
        QVERIFY(opened);
        const QWidget *box = MainWindowProbe(*window).PictureBox();
        const QRect preview(mainRect.topLeft() + box->mapTo(window.get(), QPoint(0, 0)), box->size());
        QVERIFY2(workArea().contains(outer), qPrintable(text(outer)));
        QVERIFY2(!outer.intersects(preview),
                 qPrintable(QStringLiteral("dialog %1 over the preview %2").arg(text(outer), text(preview))));
    }
};

int main(int argc, char **argv)
{
    // Without a display the window system cannot be had; the test case says
    // so and skips rather than failing to start.
    g_noDisplay = StartOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    // What the file dialog remembers between openings stays with this run.
    QTemporaryDir toolkitSettings;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, toolkitSettings.path());
    TestPlacementX11 test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_placementx11.moc"

// The real main window, driven as a user drives it: drags of real files,
// clicks on its buttons and keys through its filter.
#include "controls/cbitmapbuttonexs.h"
#include "controls/cpictureboxexs.h"
#include "core/appsettings.h"
#include "core/audiopreviewplayer.h"
#include "core/audiostartup.h"
#include "core/fontlist.h"
#include "core/mediatables.h"
#include "core/toolsizes.h"
#include "platform/audio/bass.h"
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "platform/messagewindow.h"
#include "platform/privateprofile.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/testsupport.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The window made and on screen, as after start.
bool upOnScreen(CVidoriaDlg &window)
{
    return MainWindowOnScreen(window);
}

QWidget *item(CVidoriaDlg &window, int id)
{
    // Each id passed here must be one the window has, since callers use the returned pointer
    // directly.
    return GetDlgItem(&window, id);
}

// Keeps the ids in the order given, dropping those whose control is hidden. Comparing the result
// with an expected list therefore checks both which controls show and that no extra ones do.
// Example: {IDC_PLAY, IDC_PAUSE} with only the pause button shown gives {IDC_PAUSE}.
QList<int> visibleOf(CVidoriaDlg &window, const QList<int> &ids)
{
    QList<int> shown;
    // isHidden is used rather than isVisible because a window made with Create may not be on
    // screen, and isVisible would then report every child as not visible.
    for (int id : ids)
        if (!item(window, id)->isHidden())
            shown.append(id);
    return shown;
}

// One drag of a single file over the window at (50, 50). The enter always comes first, so the
// window sets up its preview; then either a drop takes the file or a leave undoes the preview.
// sendEvent delivers synchronously, so the window has finished handling both events when this
// returns.
void dragOver(QWidget *window, const QString &path, bool drop)
{
    // The mime data stays alive for the whole drag, because both events point at it.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    if (drop) {
        QDropEvent dropEvent(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &dropEvent);
    } else {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
    }
}

// The colour at the centre of what the picture box shows.
QColor shownColour(CVidoriaDlg &window)
{
    // grab renders the box into a pixmap as it paints now, so the colour reflects what the box
    // draws rather than which file is chosen.
    CPictureBoxExs *box = MainWindowProbe(window).PictureBox();
    // Only the middle pixel is read. Tests compare it with black for the blank canvas, or look for
    // a strong red for the red picture.
    return box->grab().toImage().pixelColor(box->width() / 2, box->height() / 2);
}

// A stand-in for the image tool of exactly the size start-up expects, running
// script: how a broken or foreign convert behaves that passes the size check.
QString imageToolStandIn(const QString &folder, const QByteArray &script)
{
    // Always named convert, inside the folder given, so the settings can point the image tool path
    // at it.
    const QString path = QDir(folder).filePath(QStringLiteral("convert"));
    // The trailing "#" starts a shell comment line that is padded with 'x'. This lets the file
    // reach the size start-up checks without changing what the script does.
    QByteArray body = "#!/bin/sh\n" + script + "\n#";
    // Example: with an expected size of 1000 and the script "exit 1", the body "#!/bin/sh\nexit
    // 1\n#" is 18 bytes. That leaves 1000 - 18 - 1 = 981 x's, and the final newline brings the
    // total to exactly 1000.
    body += QByteArray(ExpectedImageToolSize() - body.size() - 1, 'x');
    body += '\n';
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(body);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

// Each test builds its own CVidoriaDlg against settings made fresh in init and dropped in cleanup.
// The picture and tone in files are made once and shared by every test.
class TestMainWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir files;
    // Paths of the red picture and the two-second tone that the drag tests drop.
    QString red, tone;
    // Held by pointer so that each test gets a new instance and the old one is destroyed between
    // tests.
    std::unique_ptr<IsolatedSettings> settings;

private slots:
    void initTestCase()
    {
        // The name holds a space, so every drop of this picture also passes a path with one. The
        // accessible description later shows the name unchanged.
        red = QDir(files.path()).filePath(QStringLiteral("red picture.png"));
        // The real image tool draws a plain red 320x240 picture, smaller than the 640x360 canvas
        // it is shown on.
        QCOMPARE(RunProgram(QStringLiteral(VIDORIA_IMAGE_TOOL_PATH),
                            {QStringLiteral("-size"), QStringLiteral("320x240"), QStringLiteral("xc:red"), red}),
                 0);
        // Two seconds long; droppedAudioWithAutoPlayOff checks that duration to within 0.1 s.
        tone = MakeAudio(files.path(), QStringLiteral("tone.mp3"), 2.0);
        QVERIFY(!red.isEmpty() && !tone.isEmpty());
    }

    void init()
    {
        settings = std::make_unique<IsolatedSettings>();
        // The check fails the test before any window is made if the good tools cannot be written.
        QVERIFY(settings->startWithGoodTools());
    }

    // Resetting here means no test sees another test's settings file.
    void cleanup() { settings.reset(); }

    void startsWithEveryStepOpen()
    {
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(window.Create());
        QCOMPARE(window.windowTitle(), QStringLiteral("Vidoria"));
        // Each pair of alternating buttons is listed in full, and only one member of each pair is
        // expected to show at start.
        QCOMPARE(visibleOf(window,
                           {IDC_CLEAR_PICTURE, IDC_BROWSE_PICTURE, IDC_CLEAR_AUDIO, IDC_BROWSE_AUDIO, IDC_TEXT_OFF,
                            IDC_ADD_TEXT, IDC_PLAY, IDC_PAUSE, IDC_MAXIMIZE, IDC_RESTORE}),
                 (QList<int>{IDC_BROWSE_PICTURE, IDC_BROWSE_AUDIO, IDC_ADD_TEXT, IDC_PLAY, IDC_MAXIMIZE}));
        QVERIFY(!item(window, IDC_PLAY)->isEnabled());
        QVERIFY(!item(window, IDC_CREATE)->isEnabled());
        // The default output path is fixed under the home folder.
        QCOMPARE(MainWindowProbe(window).PathEdit()->text(), QDir::homePath() + QStringLiteral("/MyVidoreel.webm"));
        // The window cannot be made smaller than the size it opens at.
        QCOMPARE(window.minimumSize(),
                 QSize(MainWindowProbe(window).InitialWidth(), MainWindowProbe(window).InitialHeight()));
        // Create has started the audio preview player, as the sound server is reachable here.
        QVERIFY(g_pAudioPreviewPlayer);
        // The blank canvas of the current size, black by default.
        QCOMPARE(MainWindowProbe(window).PictureBox()->GetDrawMode(), int(CPictureBox::DRAW_FIT));
        // Black is the default canvas colour, seen through the centre pixel.
        QCOMPARE(shownColour(window), QColor(Qt::black));
        QVERIFY(catcher.shown.isEmpty());

        // The first layout and the font list come with the posted start-up message.
        QTRY_VERIFY(!g_FontNames.isEmpty());
        // The box keeps the 640x360 canvas's aspect, 640/360 ≈ 1.778, to within 0.01 once the
        // first layout has run.
        const QRect box = MainWindowProbe(window).PictureBox()->geometry();
        QVERIFY(qAbs(double(box.width()) / box.height() - 640.0 / 360.0) < 0.01);
    }

    void closeFromOutsideEndsWithCancel()
    {
        MessageCatcher catcher;
        CVidoriaDlg window;
        // Start-up runs the image tool, which keeps events flowing: close only
        // once the window is up.
        QTimer closer;
        // Polls every 50 ms and closes only when the window is visible. A close sent while
        // start-up is still running the image tool would come too early.
        QObject::connect(&closer, &QTimer::timeout, &window, [&window] {
            if (window.isVisible())
                window.close();
        });
        closer.start(50);
        // A close from outside ends the modal loop with IDCANCEL. Unlike the Exit button, it does
        // not ask the exit question.
        QCOMPARE(window.DoModal(), int(IDCANCEL));
        QVERIFY(!window.isVisible());
        QVERIFY(catcher.shown.isEmpty()); // no exit question
    }

    void everyControlCanBeNamed()
    {
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(window.Create());
        for (QWidget *control : DialogChildControls(&window)) {
            const QString name = control->accessibleName();
            // A name starting with BITMAP_ counts as unnamed. On failure, the message gives the
            // control's id.
            QVERIFY2(!name.isEmpty() && !name.startsWith(QLatin1String("BITMAP_")),
                     qPrintable(QString::number(GetDlgCtrlID(control))));
        }
    }

    void tabOrderFollowsTheTemplate()
    {
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(window.Create());
        QList<int> templateOrder;
        // Template order of every item marked WS_TABSTOP; the focus chain must match it exactly.
        for (const DialogItemTemplate &control : FindDialogTemplate(IDD_VIDORIA_DIALOG)->items)
            if (control.style & WS_TABSTOP)
                templateOrder.append(control.id);
        QList<int> chain;
        QWidget *w = &window;
        // Walks the focus chain from the window, keeping only widgets that have a control id and
        // take tab focus, so helper widgets are skipped. The walk stops when it gets back to the
        // window, or after 100 entries if the chain never returns to it.
        do {
            w = w->nextInFocusChain();
            if (w != &window && GetDlgCtrlID(w) && (w->focusPolicy() & Qt::TabFocus))
                chain.append(GetDlgCtrlID(w));
        } while (w != &window && chain.size() < 100);
        QCOMPARE(chain, templateOrder);
    }

    void fatalStartUps_data()
    {
        QTest::addColumn<QByteArray>("tool");
        // Each entry is only the start of its message, compared with startsWith, and the order
        // matters.
        QTest::addColumn<QStringList>("messages"); // the start of each message, in order
        // A tool that makes nothing: the canvases fail, with their own message first.
        QTest::newRow("canvases") << QByteArray("exit 1")
                                  << QStringList{QStringLiteral("Could not create a Temp Blank Image Bitmap here:"),
                                                 QStringLiteral("The Blank Bitmap Files could not be created in the "
                                                                "system Temp directory.  Sorry, can't continue.")};
        // A tool that makes pictures but lists no font.
        QTest::newRow("font list") << QByteArray("[ \"$1\" = -list ] && exit 1; exec " VIDORIA_IMAGE_TOOL_PATH
                                                 " \"$@\"")
                                   << QStringList{QStringLiteral("Can't get the Font List, using the convert "
                                                                 "executable, specified in:\n\n   ")};
    }
    // Each row makes start-up fail, so DoModal returns 0 without ever showing the window. Every
    // message shown along the way is caught in order.
    void fatalStartUps()
    {
        QFETCH(QByteArray, tool);
        QFETCH(QStringList, messages);
        g_strImageToolPath = imageToolStandIn(settings->root.path(), tool);
        MessageCatcher catcher;
        CVidoriaDlg window;
        QCOMPARE(window.DoModal(), 0);
        // The count is compared first, so the loop below never indexes past the caught messages.
        QCOMPARE(catcher.shown.size(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(catcher.shown[i].text.startsWith(messages[i]), qPrintable(catcher.shown[i].text));
        QVERIFY(!window.isVisible());
    }

    // Run alone, with the sound server out of reach (see CMakeLists.txt).
    void withoutAudioDevice()
    {
        // This test is skipped unless its environment variable is set, because it only makes sense
        // with no sound server to reach.
        if (qEnvironmentVariableIsEmpty("VIDORIA_WITHOUT_AUDIO"))
            QSKIP("runs as its own test, with no sound server to reach");
        MessageCatcher catcher;
        CVidoriaDlg window;
        // Failing to start audio is fatal: exactly one message, the device error text, and no
        // preview player is left behind.
        QCOMPARE(window.DoModal(), 0);
        QCOMPARE(catcher.shown.size(), 1);
        QCOMPARE(catcher.shown[0].text, AudioStartFailureMessage(BASS_ERROR_DEVICE));
        QVERIFY(!g_pAudioPreviewPlayer);
    }

    void audioStartMessages_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Each row checks the full text built for one start-up failure code.
        QTest::newRow("wrong version") << AUDIO_START_WRONG_VERSION
                                       << QStringLiteral("An incorrect version of BASS was loaded");
        QTest::newRow("no device") << 23
                                   << QStringLiteral("Sorry, but the audio device could not be initialized.  Error "
                                                     "was: 23 - The device number specified is invalid (is there a "
                                                     "sound card on this system, and are its drivers installed?)");
        // For a code with no text of its own, the message stops right after "Error was: ".
        QTest::newRow("unknown code") << 8
                                      << QStringLiteral("Sorry, but the audio device could not be initialized.  "
                                                        "Error was: ");
        QTest::newRow("general") << -1
                                 << QStringLiteral("Sorry, but the audio device could not be initialized.  Error "
                                                   "was: -1 - General audio initialization problem.");
    }
    void audioStartMessages()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        QCOMPARE(AudioStartFailureMessage(code), message);
    }

    void draggedPictureIsPreviewedThenTaken()
    {
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(window.Create());
        // After the leave, the preview state still names the picture kind while the box shows the
        // black canvas again.
        dragOver(&window, red, false);
        QCOMPARE(window.DragPreviewState(), PreviewState::PREVIEW_PICTURE);
        QCOMPARE(shownColour(window), QColor(Qt::black)); // back to the canvas after leaving

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(red)});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        const QColor previewed = shownColour(window);
        // The thresholds allow for scaling and colour conversion while still telling red apart
        // from black.
        QVERIFY2(previewed.red() > 200 && previewed.green() < 60, qPrintable(previewed.name()));
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);

        // The drop sets the source path to exactly the dropped path, space included.
        QCOMPARE(MainWindowProbe(window).Road().Picture().GetSourcePath(), red);
        QCOMPARE(visibleOf(window, {IDC_CLEAR_PICTURE, IDC_BROWSE_PICTURE}), QList<int>{IDC_CLEAR_PICTURE});
        // The tooltip ends with the full path after a blank line; once the picture is cleared, the
        // path part is dropped.
        QCOMPARE(item(window, IDC_CLEAR_PICTURE)->toolTip(),
                 QStringLiteral("Click here to clear the current Picture File, which is set to:\n\n") + red);
        const QColor taken = shownColour(window);
        QVERIFY2(taken.red() > 200 && taken.green() < 60, qPrintable(taken.name()));
        QVERIFY(catcher.shown.isEmpty());

        // Clearing brings the canvas back.
        QTest::mouseClick(item(window, IDC_CLEAR_PICTURE), Qt::LeftButton);
        // Clearing swaps the clear button back to the browse button.
        QCOMPARE(visibleOf(window, {IDC_CLEAR_PICTURE, IDC_BROWSE_PICTURE}), QList<int>{IDC_BROWSE_PICTURE});
        QCOMPARE(shownColour(window), QColor(Qt::black));
        QCOMPARE(item(window, IDC_CLEAR_PICTURE)->toolTip(),
                 QStringLiteral("Click here to clear the current Picture File"));
    }

    void badDropsGetAClearAnswer_data()
    {
        QTest::addColumn<QString>("kind");
        // Whether the drop should take a picture. In every row no message may be shown.
        QTest::addColumn<bool>("taken");
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("zero bytes") << "empty" << false;
        QTest::newRow("named pipe") << "fifo" << false;
        QTest::newRow("broken link") << "dangling" << false;
        QTest::newRow("gone before the drop") << "vanished" << false;
        QTest::newRow("many files, a picture first") << "many" << true;
        // Outside names reach the tool as its argument only.
        QTest::newRow("line break, quotes, leading dash") << "oddname" << true;
        QTest::newRow("percent and brackets") << "patterns" << true;
    }
    void badDropsGetAClearAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        // The default name, used by the kinds that make their file at this path.
        QString path = dir.filePath(QStringLiteral("in.png"));
        QList<QUrl> urls;
        if (kind == QLatin1String("folder")) {
            path = dir.path();
        } else if (kind == QLatin1String("empty") || kind == QLatin1String("vanished")) {
            // Opening for writing and closing at once leaves a zero-byte file. The vanished kind
            // then fills the path with a real picture through a copy and rename, so the drag enter
            // still sees a valid picture.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == QLatin1String("vanished"))
                QVERIFY(QFile::copy(red, path + QStringLiteral(".tmp")) && QFile::remove(path)
                        && QFile::rename(path + QStringLiteral(".tmp"), path));
        } else if (kind == QLatin1String("fifo")) {
            // A named pipe carries the picture's name but is not a regular file.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("dangling")) {
            // The link points at a file that never exists.
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere.png")), path));
        } else if (kind == QLatin1String("oddname")) {
            // A leading dash, both kinds of quote and a line break; the picture must still be
            // taken under this exact name.
            path = dir.filePath(QStringLiteral("-x \"q\" 'q'\nline.png"));
            QVERIFY(QFile::copy(red, path));
        } else if (kind == QLatin1String("patterns")) {
            // Percent, brackets and an at sign, which the tool reads specially when they appear in
            // its arguments.
            path = dir.filePath(QStringLiteral("100% [0] @x.png"));
            QVERIFY(QFile::copy(red, path));
        } else if (kind == QLatin1String("many")) {
            QVERIFY(QFile::copy(red, path));
            // Picture first, then audio, then a folder; only the picture is expected to be taken.
            urls << QUrl::fromLocalFile(path) << QUrl::fromLocalFile(tone) << QUrl::fromLocalFile(dir.path());
        }
        if (urls.isEmpty())
            urls << QUrl::fromLocalFile(path);

        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(window.Create());
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        // Removed between the enter and the drop, so the enter sees a picture that the drop can no
        // longer find.
        if (kind == QLatin1String("vanished"))
            QVERIFY(QFile::remove(path));
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);

        QVERIFY2(catcher.shown.isEmpty(), qPrintable(catcher.shown.value(0).text));
        QCOMPARE(MainWindowProbe(window).Road().Picture().GetSourcePath(), taken ? path : QString());
        // After any drop, valid or not, the box is no longer showing the default picture.
        QCOMPARE(MainWindowProbe(window).PictureBox()->IsShowingDefaultPicture(), 0);
        const QColor shown = shownColour(window);
        if (taken)
            QVERIFY2(shown.red() > 200 && shown.green() < 60, qPrintable(shown.name()));
        else
            QCOMPARE(shown, QColor(Qt::black));
    }

    void manyEntersAndLeavesEndWhereTheyBegan()
    {
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(window.Create());
        // Twenty-five enter and leave pairs; each leave must fully undo its enter.
        for (int i = 0; i < 25; ++i)
            dragOver(&window, red, false);
        QCOMPARE(shownColour(window), QColor(Qt::black));
        QVERIFY(MainWindowProbe(window).Road().Picture().GetSourcePath().isEmpty());
        // The blank canvas is described by its size alone.
        QCOMPARE(MainWindowProbe(window).PictureBox()->accessibleDescription(),
                 QStringLiteral("A blank 640x360 picture"));
        dragOver(&window, red, true);
        // A taken picture is described by its file name and the canvas size, 640x360, not by its
        // own 320x240.
        QCOMPARE(MainWindowProbe(window).PictureBox()->accessibleDescription(),
                 QStringLiteral("red picture.png at 640x360"));
        QVERIFY(catcher.shown.isEmpty());
    }

    // Describing the picture for screen readers reads nothing: the box keeps
    // only its copy at its own size, smaller than the 640x360 canvas.
    void describedPictureIsKeptAtTheBoxSize()
    {
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(window.Create());
        CPictureBoxExs *box = MainWindowProbe(window).PictureBox();
        QVERIFY2(box->width() < 640 && box->height() < 360,
                 qPrintable(QStringLiteral("%1x%2").arg(box->width()).arg(box->height())));
        QCOMPARE(box->accessibleDescription(), QStringLiteral("A blank 640x360 picture"));
        // 640 × 360 × 4 = 921,600 bytes is a full canvas at four bytes per pixel. Staying under it
        // shows that only the box-sized copy is held.
        QVERIFY2(box->HeldBytes() < 640 * 360 * 4, qPrintable(QString::number(box->HeldBytes())));
        QVERIFY(catcher.shown.isEmpty());
    }

    void refusedFileShowsTheRefusalPicture()
    {
        // A plain text file, which the window refuses as neither picture nor audio.
        const QString notes = QDir(files.path()).filePath(QStringLiteral("notes.txt"));
        QFile f(notes);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("text\n");
        f.close();
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(window.Create());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(notes)});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        // While the refused file is dragged over, the box shows its refusal picture.
        QCOMPARE(MainWindowProbe(window).PictureBox()->IsShowingDefaultPicture(), 1);
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        // The drop puts the box back to the canvas and takes nothing.
        QCOMPARE(MainWindowProbe(window).PictureBox()->IsShowingDefaultPicture(), 0);
        QCOMPARE(shownColour(window), QColor(Qt::black));
        QVERIFY(catcher.shown.isEmpty());
    }

    void droppedAudioWithAutoPlayOff()
    {
        // A global read by the window, set to 1 again at the end because the next test expects
        // auto-play on.
        g_bAutoPlayOnOpen = 0;
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(window.Create());
        dragOver(&window, tone, false);
        // With auto-play off, dragging audio gives no preview.
        QCOMPARE(window.DragPreviewState(), PreviewState::PREVIEW_NONE);
        dragOver(&window, tone, true);
        QCOMPARE(MainWindowProbe(window).Road().AudioPath(), tone);
        QVERIFY(qAbs(MainWindowProbe(window).Road().AudioDuration() - 2.0) < 0.1);
        QCOMPARE(visibleOf(window, {IDC_CLEAR_AUDIO, IDC_BROWSE_AUDIO, IDC_PLAY, IDC_PAUSE}),
                 (QList<int>{IDC_CLEAR_AUDIO, IDC_PLAY}));
        QVERIFY(item(window, IDC_PLAY)->isEnabled() && item(window, IDC_CREATE)->isEnabled());
        // Only the start of the duration is compared, which any length under ten seconds matches.
        QVERIFY(item(window, IDC_CLEAR_AUDIO)
                    ->toolTip()
                    .startsWith(QStringLiteral("Click here to clear the current Audio File, which is set to:\n\n")
                                + tone + QStringLiteral("\n\nDuration: 0:00:0")));

        // Play and pause swap with each click, and only one of them shows at a time.
        QTest::mouseClick(item(window, IDC_PLAY), Qt::LeftButton);
        QCOMPARE(visibleOf(window, {IDC_PLAY, IDC_PAUSE}), QList<int>{IDC_PAUSE});
        QTest::mouseClick(item(window, IDC_PAUSE), Qt::LeftButton);
        QCOMPARE(visibleOf(window, {IDC_PLAY, IDC_PAUSE}), QList<int>{IDC_PLAY});

        QTest::mouseClick(item(window, IDC_CLEAR_AUDIO), Qt::LeftButton);
        QVERIFY(MainWindowProbe(window).Road().AudioPath().isEmpty());
        // With no audio chosen, Play and Create are both disabled again.
        QVERIFY(!item(window, IDC_PLAY)->isEnabled() && !item(window, IDC_CREATE)->isEnabled());
        g_bAutoPlayOnOpen = 1;
    }

    void draggedAudioPlaysWithAutoPlayOn()
    {
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(window.Create());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(tone)});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        // With auto-play on, the enter already plays the tone, so pause is the button shown.
        QCOMPARE(window.DragPreviewState(), PreviewState::PREVIEW_AUDIO);
        QCOMPARE(visibleOf(window, {IDC_PLAY, IDC_PAUSE}), QList<int>{IDC_PAUSE});
        QVERIFY(item(window, IDC_PLAY)->isEnabled());
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(&window, &leave);
        // Paused, and with no audio chosen play and pause are off again.
        QCOMPARE(visibleOf(window, {IDC_PLAY, IDC_PAUSE}), QList<int>{IDC_PLAY});
        QVERIFY(!item(window, IDC_PLAY)->isEnabled());
        // Dropping it instead takes it while it plays on.
        dragOver(&window, tone, true);
        // The drop keeps the tone playing, so pause is still the button shown.
        QCOMPARE(MainWindowProbe(window).Road().AudioPath(), tone);
        QCOMPARE(visibleOf(window, {IDC_PLAY, IDC_PAUSE}), QList<int>{IDC_PAUSE});
    }

    void digitKeysChooseTheSize_data()
    {
        // Each row gives key, modifiers, the size index expected afterwards, and the text expected
        // in the path edit. Keys 1 to 4 pick size index key minus 1, even with Ctrl or Shift.
        // Keypad digits and 5 are typed into the edit instead, and the size stays at the default
        // 2.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("typed");
        QTest::newRow("1") << int(Qt::Key_1) << 0 << 0 << QString();
        QTest::newRow("2") << int(Qt::Key_2) << 0 << 1 << QString();
        QTest::newRow("ctrl 4") << int(Qt::Key_4) << int(Qt::ControlModifier) << 3 << QString();
        QTest::newRow("shift 1") << int(Qt::Key_1) << int(Qt::ShiftModifier) << 0 << QString();
        QTest::newRow("keypad 1 types") << int(Qt::Key_1) << int(Qt::KeypadModifier) << 2 << QStringLiteral("1");
        QTest::newRow("5 types") << int(Qt::Key_5) << 0 << 2 << QStringLiteral("5");
    }
    void digitKeysChooseTheSize()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, size);
        QFETCH(QString, typed);
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(upOnScreen(window));
        // The key goes to the path edit, so the window's filter must catch it before the edit
        // types it. Clearing first makes the edit's text exactly what got through.
        MainWindowProbe(window).PathEdit()->setFocus();
        MainWindowProbe(window).PathEdit()->clear();
        QTest::keyClick(MainWindowProbe(window).PathEdit(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(g_nTargetVideoSize, size);
        QCOMPARE(MainWindowProbe(window).PathEdit()->text(), typed);
        // Only rows that move away from the default size check the settings file and the canvas.
        if (size != 2) {
            QCOMPARE(GetPrivateProfileString(kSettingsSection, QStringLiteral("TargetVideoSize"), QString(),
                                             settings->iniPath()),
                     QString::number(size));
            // The canvas of the new size is what the box shows now.
            QCOMPARE(MainWindowProbe(window).Road().Picture().GetDisplayPicture(), g_VideoSizePresets[size].canvasPath);
        }
        // Restores the default for the tests that follow.
        g_nTargetVideoSize = 2;
    }

    // Keys that arrive while the first one's picture is made: they wait, and
    // the last one wins, in the size, the settings file and the picture alike.
    void fastSizeKeysEndInStep_data()
    {
        // The key 1 is always clicked first. keys[0] is then clicked once the rest of the list is
        // already queued.
        QTest::addColumn<QList<int>>("keys"); // after the key 1, all at once
        QTest::addColumn<int>("size");
        QTest::newRow("3, then 1 and 4") << QList<int>{Qt::Key_3, Qt::Key_1, Qt::Key_4} << 3;
        QTest::newRow("back to the size in the making") << QList<int>{Qt::Key_2, Qt::Key_4, Qt::Key_2} << 1;
        QList<int> many;
        for (int i = 0; i < 100; ++i)
            many << Qt::Key_1 + (i * 7 + 2) % 4;
        QTest::newRow("100 keys") << many << (many.last() - Qt::Key_1);
    }
    void fastSizeKeysEndInStep()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, size);
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(upOnScreen(window));
        // With a picture taken, each size change has the image tool remake the picture, which
        // gives the queued keys time to arrive.
        dragOver(&window, red, true);
        QLineEdit *edit = MainWindowProbe(window).PathEdit();
        edit->setFocus();
        edit->clear();
        QTest::keyClick(edit, Qt::Key_1);
        // Key 1 is handled at once, giving size 0.
        QCOMPARE(g_nTargetVideoSize, 0);
        // Queued now, the later keys come in while the image tool makes the first one's picture.
        for (int i = 1; i < keys.size(); ++i) {
            const QString text(QChar(u'1' + (keys[i] - Qt::Key_1)));
            // Posted events wait in the queue and are handled whenever events are processed,
            // including while the picture is being made.
            QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, keys[i], Qt::NoModifier, text));
            QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyRelease, keys[i], Qt::NoModifier, text));
        }
        // Sent synchronously. Its picture is still being made when the queued keys reach the
        // window.
        QTest::keyClick(edit, Qt::Key(keys[0]));
        QTRY_COMPARE(g_nTargetVideoSize, size);
        // Processing once more after the size is reached shows that no key still in the queue
        // moves it again.
        QCoreApplication::processEvents();
        QCOMPARE(g_nTargetVideoSize, size);
        QCOMPARE(GetPrivateProfileString(kSettingsSection, QStringLiteral("TargetVideoSize"), QString(),
                                         settings->iniPath()),
                 QString::number(size));
        const VideoSizePreset &preset = g_VideoSizePresets[size];
        // The picture shown has the pixel size of the preset that won, so no earlier key's picture
        // is left on display.
        QCOMPARE(QImageReader(MainWindowProbe(window).Road().Picture().GetDisplayPicture()).size(),
                 QSize(preset.width, preset.height));
        const QColor shown = shownColour(window);
        QVERIFY2(shown.red() > 200 && shown.green() < 60, qPrintable(shown.name()));
        // None of the keys, posted ones included, were typed into the edit.
        QCOMPARE(edit->text(), QString());
        QVERIFY(catcher.shown.isEmpty());
        g_nTargetVideoSize = 2;
    }

    void enterAndEscapeDoNothing()
    {
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(upOnScreen(window));
        QTest::keyClick(&window, Qt::Key_Escape);
        QTest::keyClick(MainWindowProbe(window).PathEdit(), Qt::Key_Return);
        QTest::keyClick(&window, Qt::Key_Enter);
        QVERIFY(window.isVisible());
        // A result of 0 means no key ended the dialog.
        QCOMPARE(window.result(), 0);
    }

    void clickAfterADismissedMenuIsSwallowed()
    {
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(upOnScreen(window));
        dragOver(&window, tone, true);
        // Fires while the right-click menu runs its own event loop, and closes it as a dismissal
        // would.
        QTimer::singleShot(100, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        QTest::mouseClick(item(window, IDC_PAUSE), Qt::RightButton);
        // The dismissed menu is recorded, and it makes the window swallow the next click.
        QCOMPARE(MainWindowProbe(window).PopupClosed(), 1);
        // The next click is eaten; the one after it counts.
        QTest::mouseClick(item(window, IDC_PAUSE), Qt::LeftButton);
        // The swallowed click only clears the record, so the pause button stays shown.
        QCOMPARE(MainWindowProbe(window).PopupClosed(), 0);
        QCOMPARE(visibleOf(window, {IDC_PLAY, IDC_PAUSE}), QList<int>{IDC_PAUSE});
        QTest::mouseClick(item(window, IDC_PAUSE), Qt::LeftButton);
        QCOMPARE(visibleOf(window, {IDC_PLAY, IDC_PAUSE}), QList<int>{IDC_PLAY});
    }

    void playbackMenuStopsAndRestarts()
    {
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(upOnScreen(window));
        dragOver(&window, tone, true);
        // Chooses Stop through its mnemonic while the menu is open.
        QTimer::singleShot(100, [] {
            if (QWidget *menu = QApplication::activePopupWidget())
                QTest::keyClick(menu, Qt::Key_S); // "&Stop"
        });
        QTest::mouseClick(item(window, IDC_PAUSE), Qt::RightButton);
        QTRY_COMPARE(visibleOf(window, {IDC_PLAY, IDC_PAUSE}), QList<int>{IDC_PLAY});
        QCOMPARE(MainWindowProbe(window).PopupClosed(), 0);
    }

    void sizeMenuChecksTheSizeInForce()
    {
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(upOnScreen(window));
        // Index 1 is set, so exactly the second entry of the size menu must be checked.
        g_nTargetVideoSize = 1;
        QList<bool> checks;
        QTimer::singleShot(100, [&checks] {
            QWidget *popup = QApplication::activePopupWidget();
            if (!popup)
                return;
            // The popup's first action holds the size submenu, with one checkable entry per size.
            QMenu *sizes = popup->actions().value(0) ? popup->actions()[0]->menu() : nullptr;
            if (sizes)
                for (QAction *a : sizes->actions())
                    checks.append(a->isChecked());
            popup->close();
        });
        // A right press on a free spot of the window itself.
        QTest::mousePress(&window, Qt::RightButton, {}, QPoint(6, window.height() - 6));
        QCOMPARE(checks, (QList<bool>{false, true, false, false}));
        QCOMPARE(MainWindowProbe(window).PopupClosed(), 1);
        // The command a choice posts.
        SendMessage(&window, WM_COMMAND, ID_SIZE_240P, 0);
        QCOMPARE(g_nTargetVideoSize, 3);
        QCOMPARE(MainWindowProbe(window).PopupClosed(), 0);
        g_nTargetVideoSize = 2;
    }

    void textPreviewIsRefusedWhileBusy()
    {
        // A preview source that sends a second preview request from inside the first one's read.
        // This shows whether the window turns away a request while it is busy.
        struct Source : CVidoriaDlg::TextPreviewSource
        {
            CVidoriaDlg *window = nullptr;
            int reads = 0;
            // Starts at -1 so the test can tell whether the nested call ran at all.
            LRESULT nested = -1;
            TextOverlaySettings settings;
            // Counts reads, and only the first one sends the nested request, so a nested call that
            // was not refused would raise reads to 2.
            void ReadSettings() override
            {
                ++reads;
                // A second request while this one renders is turned away.
                if (reads == 1)
                    nested = SendMessage(window, UWM_TEXT_PREVIEW, WPARAM(this), 0);
            }
            TextOverlaySettings *GetWorkingSettings() override { return &settings; }
        };
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(window.Create());
        Source source;
        source.window = &window;
        source.settings.enabled = 1;
        source.settings.text = QStringLiteral("Hello");
        source.settings.font = QStringLiteral("DejaVu-Sans");
        // The source is passed by pointer in the message's first parameter. The outer request
        // succeeds with 1 and the nested one is refused with 0.
        QCOMPARE(SendMessage(&window, UWM_TEXT_PREVIEW, WPARAM(&source), 0), LRESULT(1));
        QCOMPARE(source.nested, LRESULT(0));
        QCOMPARE(source.reads, 1);
        // The preview is shown with its text, and afterwards the busy flag is clear again.
        QCOMPARE(MainWindowProbe(window).Road().Picture().GetDisplayState(), DisplayState::DISPLAY_WITH_TEXT);
        QCOMPARE(MainWindowProbe(window).TextPreviewBusy(), 0);
        QVERIFY(catcher.shown.isEmpty());
    }
};

// QTEST_MAIN makes a full QApplication, which the widget-based window needs.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

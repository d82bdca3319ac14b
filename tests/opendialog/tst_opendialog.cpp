// The open dialog of the real main window, driven as a user drives it: the
// browse buttons, clicks in the dialog's list and its check box, names typed
// into its file name box.
#include "controls/cpictureboxexs.h"
#include "core/appsettings.h"
#include "core/audiopreviewplayer.h"
#include "core/fontlist.h"
#include "core/toolsizes.h"
#include "platform/audio/bass.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/opendialog/opendialogdriver.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/testsupport.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Looks a control of the main window up by its resource id, in the same way the dialog template
// names its controls.
QWidget *item(CVidoriaDlg &window, int id)
{
    return GetDlgItem(&window, id);
}

// The ids come back in the order given, so comparing with a list checks which controls are shown.
// isHidden looks only at whether the control itself was hidden, so the answer does not depend on
// its parents being on screen.
QList<int> visibleOf(CVidoriaDlg &window, const QList<int> &ids)
{
    QList<int> shown;
    for (int id : ids)
        if (!item(window, id)->isHidden())
            shown.append(id);
    return shown;
}

// The colour at the centre of what the picture box shows.
QColor shownColour(CVidoriaDlg &window)
{
    // grab renders the box as it is drawn now, so this is the colour the user sees and not that of
    // the loaded file. For a box 400 by 300 the pixel read is the one at 200, 150.
    CPictureBoxExs *box = MainWindowProbe(window).PictureBox();
    return box->grab().toImage().pixelColor(box->width() / 2, box->height() / 2);
}

// Each channel may differ by up to 39, so a picture that was scaled or smoothed still matches. For
// example, (250, 10, 5) is near Qt::red (255, 0, 0), while black (0, 0, 0) is not near any of the
// three test colours.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

// With no player, or a player that has no stream loaded, this reports BASS_ACTIVE_STOPPED. Tests
// can then compare states before anything was opened without touching a missing stream.
DWORD playerActivity()
{
    return g_pAudioPreviewPlayer && g_pAudioPreviewPlayer->stream ? BASS_ChannelIsActive(g_pAudioPreviewPlayer->stream)
                                                                  : DWORD(BASS_ACTIVE_STOPPED);
}

// This is empty unless a stream is loaded, so a path left over from a player without a stream does
// not count as loaded.
QString playerPath()
{
    return g_pAudioPreviewPlayer && g_pAudioPreviewPlayer->stream ? g_pAudioPreviewPlayer->path : QString();
}

// Runs the image tool to make a 320 by 240 picture filled with one colour. An empty result on a
// non-zero exit status lets initTestCase check all the files in one place.
QString makePicture(const QString &folder, const QString &name, const char *colour)
{
    const QString path = QDir(folder).filePath(name);
    const int status = RunProgram(
        QStringLiteral(VIDORIA_IMAGE_TOOL_PATH),
        {QStringLiteral("-size"), QStringLiteral("320x240"), QStringLiteral("xc:") + QLatin1String(colour), path});
    return status == 0 ? path : QString();
}

} // namespace

// files lives for the whole run and holds what initTestCase makes. settings, catcher and window
// are made afresh by init for each test. cleanup drops the window before the catcher and the
// settings it was made under.
class TestOpenDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir files;
    // pictures holds red.png, BLUE.PNG, notes.txt and the subfolder more; sounds holds tone.mp3,
    // tone2.ogg and notes.txt; elsewhere holds only green.png.
    QString pictures, sounds, elsewhere;
    // These are full paths of the made files, or empty where making one failed.
    QString red, blue, green, tone, tone2;
    std::unique_ptr<IsolatedSettings> settings;
    std::unique_ptr<MessageCatcher> catcher;
    std::unique_ptr<CVidoriaDlg> window;

private slots:
    // Everything is made once here, because each test only reads these files and folders.
    void initTestCase()
    {
        const QDir root(files.path());
        // The subfolder more gives the picture list a folder entry.
        // selectionsShowBehindTheDialogUntilCancel clicks that entry.
        for (const char *name : {"pictures", "pictures/more", "sounds", "elsewhere"})
            QVERIFY(root.mkpath(QLatin1String(name)));
        pictures = root.filePath(QStringLiteral("pictures"));
        sounds = root.filePath(QStringLiteral("sounds"));
        elsewhere = root.filePath(QStringLiteral("elsewhere"));
        red = makePicture(pictures, QStringLiteral("red.png"), "red");
        // Patterns match as the desktop's dialogs match them, whatever the case.
        blue = makePicture(pictures, QStringLiteral("BLUE.PNG"), "blue");
        // In the common colour names, "green" is only half bright, while "lime" is full green.
        // Full green is what near compares against Qt::green (0, 255, 0).
        green = makePicture(elsewhere, QStringLiteral("green.png"), "lime");
        // Three seconds is long enough that a tone clicked in the dialog is still playing when the
        // test checks it.
        tone = MakeAudio(sounds, QStringLiteral("tone.mp3"), 3.0);
        tone2 = MakeAudio(sounds, QStringLiteral("tone2.ogg"), 3.0, 44100, 2,
                          {QStringLiteral("-c:a"), QStringLiteral("libvorbis")});
        // A text file in both folders must be hidden by the kind's filter. That is why notes.txt
        // is missing from the listed names in opensAsTheKindSays.
        QFile notes(QDir(pictures).filePath(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("text\n") > 0);
        notes.close();
        QVERIFY(QFile::copy(notes.fileName(), QDir(sounds).filePath(QStringLiteral("notes.txt"))));
        // The check runs after all files are made, so a failing tool stops the run before any test
        // depends on its file.
        QVERIFY(!red.isEmpty() && !blue.isEmpty() && !green.isEmpty() && !tone.isEmpty() && !tone2.isEmpty());
    }

    void init()
    {
        // Each test gets its own settings file. The folders written here are what the first browse
        // of each kind opens in.
        settings = std::make_unique<IsolatedSettings>();
        settings->writeGoodTools();
        settings->write(QStringLiteral("PictureFilePath"), pictures);
        // The audio folder ends in a separator on purpose. opensAsTheKindSays expects the dialog
        // to open in the folder without it.
        settings->write(QStringLiteral("AudioFilePath"), sounds + QStringLiteral("/"));
        // ReadStartupSettings loads the file into the program's globals, so it must come after the
        // writes above.
        QVERIFY(ReadStartupSettings());
        g_FontNames.clear();
        // Both first-browse flags are set back to 1, so each test starts as a fresh run that reads
        // its folders from the settings.
        g_bFirstPictureBrowse = 1;
        g_bFirstAudioBrowse = 1;
        // The catcher is made before the window, so a message box shown while the window is
        // created is caught too.
        catcher = std::make_unique<MessageCatcher>();
        window = std::make_unique<CVidoriaDlg>();
        QVERIFY(window->Create());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        // A message box shown anywhere in a test fails it, and the first one's text is reported.
        if (catcher)
            QVERIFY2(catcher->shown.isEmpty(), qPrintable(catcher->shown.value(0).text));
        window.reset();
        catcher.reset();
        settings.reset();
    }

    void opensAsTheKindSays_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("autoPlay");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QStringList>("listed");
        // The texts match the names the combo box shows. The order of filters puts the kind's own
        // type first.
        const QString image = QStringLiteral("Image Files (jpg, jpeg, png, bmp, gif, tif, tiff)");
        const QString audio =
            QStringLiteral("Audio Files (aac, aif, aiff, cda, flac, m4a, mp1, mp3, mp4, ogg, wav, wma)");
        const QString all = QStringLiteral("All Openable Files (Picture & Audio Files)");
        QTest::newRow("picture, auto-play on")
            << IDC_BROWSE_PICTURE << 1 << "Select Picture File..."
            << "pictures" << QStringList{image, audio, all} << QStringList{"BLUE.PNG", "more", "red.png"};
        // The folder setting ends in a separator, which is dropped.
        QTest::newRow("audio, auto-play off")
            << IDC_BROWSE_AUDIO << 0 << "Select Audio File..."
            << "sounds" << QStringList{audio, image, all} << QStringList{"tone.mp3", "tone2.ogg"};
    }
    void opensAsTheKindSays()
    {
        QFETCH(int, button);
        QFETCH(int, autoPlay);
        QFETCH(QString, title);
        QFETCH(QString, folder);
        QFETCH(QStringList, filters);
        QFETCH(QStringList, listed);
        // The global is set before the click, so the box is checked to match it when the dialog
        // opens.
        g_bAutoPlayOnOpen = autoPlay;
        QVERIFY(InOpenDialog(*window, button, [&](QFileDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), title);
            QCOMPARE(dialog->directory().absolutePath(), QDir(files.path()).filePath(folder));
            QCOMPARE(dialog->selectedNameFilter(), filters.constFirst());
            QCOMPARE(ListedNames(dialog, listed.size()), listed);
            QCheckBox *box = AutoPlayBox(dialog);
            QVERIFY(box && box->isVisible());
            QCOMPARE(box->isChecked(), autoPlay == 1);
            // The combo box shows the texts without their patterns.
            auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            QStringList shown;
            for (int i = 0; i < types->count(); ++i)
                shown.append(types->itemText(i));
            QCOMPARE(shown, filters);

            // Nothing can be dropped on the window meanwhile.
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(red)});
            // A drag of red.png at 50, 50 is refused while the dialog is up. The picture box stays
            // black, so the dragged file is not previewed either.
            QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window.get(), &enter);
            QVERIFY(!enter.isAccepted());
            QCOMPARE(shownColour(*window), QColor(Qt::black));
        }));
        // Cancelling leaves the global as it was set before the dialog, and neither a picture nor
        // an audio file is taken.
        QCOMPARE(g_bAutoPlayOnOpen, autoPlay);
        QVERIFY(MainWindowProbe(*window).Road().Picture().GetSourcePath().isEmpty());
        QVERIFY(MainWindowProbe(*window).Road().AudioPath().isEmpty());
        // Drops are taken again once it has closed.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(red)});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        // The same drag is taken now. The leave event that follows ends the drag preview it
        // started, so the next test does not see it.
        QVERIFY(enter.isAccepted());
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window.get(), &leave);
    }

    void selectionsShowBehindTheDialogUntilCancel()
    {
        // A picture is chosen first, so the test can show the chosen one coming back after the
        // previews.
        window->SetPictureFile(green);
        QVERIFY(near(shownColour(*window), Qt::green));
        QVERIFY(InOpenDialog(*window, IDC_BROWSE_PICTURE, [&](QFileDialog *dialog) {
            QVERIFY(ClickEntry(dialog, QStringLiteral("red.png")));
            QVERIFY(near(shownColour(*window), Qt::red));
            // The drag preview state reports that a picture is being previewed while a list entry
            // is selected.
            QCOMPARE(window->DragPreviewState(), PreviewState::PREVIEW_PICTURE);
            QVERIFY(ClickEntry(dialog, QStringLiteral("BLUE.PNG")));
            QVERIFY(near(shownColour(*window), Qt::blue));
            // A folder is no picture: the chosen one shows again.
            QVERIFY(ClickEntry(dialog, QStringLiteral("more")));
            QVERIFY(near(shownColour(*window), Qt::green));
            QVERIFY(ClickEntry(dialog, QStringLiteral("red.png")));
            QVERIFY(near(shownColour(*window), Qt::red));
        }));
        // Cancelling brings the chosen green picture back. The first-browse flag stays 1, because
        // only OK clears it.
        QVERIFY(near(shownColour(*window), Qt::green));
        QCOMPARE(MainWindowProbe(*window).Road().Picture().GetSourcePath(), green);
        QCOMPARE(g_bFirstPictureBrowse, 1);
    }

    void okTakesATypedName()
    {
        QVERIFY(InOpenDialog(*window, IDC_BROWSE_PICTURE, [&](QFileDialog *dialog) {
            // This waits for the list to be read, so typing is not undone when the dialog fills
            // the list in.
            QVERIFY(!ListedNames(dialog, 3).isEmpty());
            TypeFileName(dialog, QStringLiteral("BLUE.PNG"));
            // A typed name is no selection: nothing is previewed.
            QCOMPARE(window->DragPreviewState(), PreviewState::PREVIEW_NONE);
            QCOMPARE(shownColour(*window), QColor(Qt::black));
            PressOpen(dialog);
        }));
        QCOMPARE(MainWindowProbe(*window).Road().Picture().GetSourcePath(), blue);
        QVERIFY(near(shownColour(*window), Qt::blue));
        // Once a picture is taken, its clear button replaces the browse button.
        QCOMPARE(visibleOf(*window, {IDC_CLEAR_PICTURE, IDC_BROWSE_PICTURE}), QList<int>{IDC_CLEAR_PICTURE});
        QCOMPARE(g_bFirstPictureBrowse, 0);
        // Only the picture's first-browse flag is cleared; the audio dialog still reads its folder
        // from the settings.
        QCOMPARE(g_bFirstAudioBrowse, 1);
    }

    void checkBoxDecidesWhatPlays()
    {
        QVERIFY(InOpenDialog(*window, IDC_BROWSE_AUDIO, [&](QFileDialog *dialog) {
            QVERIFY(ClickEntry(dialog, QStringLiteral("tone.mp3")));
            QCOMPARE(playerPath(), tone);
            QCOMPARE(playerActivity(), DWORD(BASS_ACTIVE_PLAYING));
            // While a tone plays, the pause button is shown in place of play.
            QCOMPARE(visibleOf(*window, {IDC_PLAY, IDC_PAUSE}), QList<int>{IDC_PAUSE});
            QVERIFY(ClickEntry(dialog, QStringLiteral("tone2.ogg")));
            QCOMPARE(playerPath(), tone2);
            QCOMPARE(playerActivity(), DWORD(BASS_ACTIVE_PLAYING));
            // Unchecking pauses at once; with no audio chosen play and pause go off.
            ClickAutoPlay(dialog);
            QCOMPARE(g_bAutoPlayOnOpen, 0);
            QCOMPARE(playerActivity(), DWORD(BASS_ACTIVE_PAUSED));
            QCOMPARE(visibleOf(*window, {IDC_PLAY, IDC_PAUSE}), QList<int>{IDC_PLAY});
            QVERIFY(!item(*window, IDC_PLAY)->isEnabled());
            // With the box off, a newly selected tone is loaded but left paused.
            QVERIFY(ClickEntry(dialog, QStringLiteral("tone.mp3")));
            QCOMPARE(playerActivity(), DWORD(BASS_ACTIVE_PAUSED));
            // Checking it again starts nothing by itself; the next selection plays.
            ClickAutoPlay(dialog);
            QCOMPARE(playerActivity(), DWORD(BASS_ACTIVE_PAUSED));
            QVERIFY(ClickEntry(dialog, QStringLiteral("tone2.ogg")));
            QCOMPARE(playerActivity(), DWORD(BASS_ACTIVE_PLAYING));
            // Turning the box off a second time pauses tone2.ogg. After the cancel, the global is
            // back to 1, the value it had before the dialog.
            ClickAutoPlay(dialog);
        }));
        QCOMPARE(g_bAutoPlayOnOpen, 1);
        QCOMPARE(playerActivity(), DWORD(BASS_ACTIVE_PAUSED));
        QVERIFY(MainWindowProbe(*window).Road().AudioPath().isEmpty());

        // Off before the dialog: the box starts off and is put back off.
        g_bAutoPlayOnOpen = 0;
        QVERIFY(InOpenDialog(*window, IDC_BROWSE_AUDIO, [&](QFileDialog *dialog) {
            QVERIFY(!AutoPlayBox(dialog)->isChecked());
            QVERIFY(ClickEntry(dialog, QStringLiteral("tone.mp3")));
            QCOMPARE(playerActivity() == BASS_ACTIVE_PLAYING, false);
            ClickAutoPlay(dialog);
            QVERIFY(ClickEntry(dialog, QStringLiteral("tone2.ogg")));
            QCOMPARE(playerActivity(), DWORD(BASS_ACTIVE_PLAYING));
        }));
        QCOMPARE(g_bAutoPlayOnOpen, 0);
        QCOMPARE(playerActivity(), DWORD(BASS_ACTIVE_PAUSED));
        QVERIFY(MainWindowProbe(*window).Road().AudioPath().isEmpty());
        QCOMPARE(g_bFirstAudioBrowse, 1);
    }

    void okOnPlayingAudioTakesItStoppedAtItsStart()
    {
        QVERIFY(InOpenDialog(*window, IDC_BROWSE_AUDIO, [&](QFileDialog *dialog) {
            QVERIFY(ClickEntry(dialog, QStringLiteral("tone.mp3")));
            // This waits until playback has really moved past byte 0, so the check that OK rewinds
            // it means something.
            QTRY_VERIFY(BASS_ChannelGetPosition(g_pAudioPreviewPlayer->stream, BASS_POS_BYTE) > 0);
            PressOpen(dialog);
        }));
        QCOMPARE(MainWindowProbe(*window).Road().AudioPath(), tone);
        QCOMPARE(playerPath(), tone);
        QCOMPARE(playerActivity(), DWORD(BASS_ACTIVE_STOPPED));
        QCOMPARE(BASS_ChannelGetPosition(g_pAudioPreviewPlayer->stream, BASS_POS_BYTE), QWORD(0));
        // After OK, audio is taken: its clear button and play are shown, and browse and pause are
        // hidden.
        QCOMPARE(visibleOf(*window, {IDC_CLEAR_AUDIO, IDC_BROWSE_AUDIO, IDC_PLAY, IDC_PAUSE}),
                 (QList<int>{IDC_CLEAR_AUDIO, IDC_PLAY}));
        QVERIFY(item(*window, IDC_CREATE)->isEnabled());
        QCOMPARE(g_bAutoPlayOnOpen, 1);
        QCOMPARE(g_bFirstAudioBrowse, 0);
        // Play starts it from the beginning.
        QTest::mouseClick(item(*window, IDC_PLAY), Qt::LeftButton);
        QCOMPARE(playerActivity(), DWORD(BASS_ACTIVE_PLAYING));
    }

    // Files that reach OK without having been played are taken all the same
    // and wait in the player, not some other file.
    void unplayedAudioIsTakenIntoThePlayer_data()
    {
        QTest::addColumn<int>("autoPlay");
        QTest::addColumn<QString>("played");
        QTest::addColumn<bool>("checkAfterSelecting");
        // In rows one and two, the name is typed, so tone.mp3 is never selected in the list. Row
        // two must end with tone.mp3 in the player, not tone2.ogg, which was playing.
        QTest::newRow("name typed, nothing played in the run") << 1 << QString() << false;
        QTest::newRow("name typed after another file played") << 1 << "tone2.ogg" << false;
        // In row three, tone.mp3 is selected while the box is off, so it loads paused. Turning the
        // box on afterwards starts nothing.
        QTest::newRow("box turned on after the selection") << 0 << QString() << true;
        QTest::newRow("auto-play off") << 0 << QString() << false;
    }
    void unplayedAudioIsTakenIntoThePlayer()
    {
        QFETCH(int, autoPlay);
        QFETCH(QString, played);
        QFETCH(bool, checkAfterSelecting);
        g_bAutoPlayOnOpen = autoPlay;
        QVERIFY(InOpenDialog(*window, IDC_BROWSE_AUDIO, [&](QFileDialog *dialog) {
            if (!played.isEmpty()) {
                QVERIFY(ClickEntry(dialog, played));
                QCOMPARE(playerActivity(), DWORD(BASS_ACTIVE_PLAYING));
            }
            if (checkAfterSelecting) {
                QVERIFY(ClickEntry(dialog, QStringLiteral("tone.mp3")));
                ClickAutoPlay(dialog);
            } else {
                TypeFileName(dialog, QStringLiteral("tone.mp3"));
            }
            PressOpen(dialog);
        }));
        // Whichever way the file reached OK, it waits stopped in the player with play shown and
        // enabled.
        QCOMPARE(MainWindowProbe(*window).Road().AudioPath(), tone);
        QCOMPARE(playerPath(), tone);
        QCOMPARE(playerActivity(), DWORD(BASS_ACTIVE_STOPPED));
        QCOMPARE(visibleOf(*window, {IDC_PLAY, IDC_PAUSE}), QList<int>{IDC_PLAY});
        QVERIFY(item(*window, IDC_PLAY)->isEnabled());
        // Even after OK, the box's state is not kept: row three turns it on and still ends with 0.
        QCOMPARE(g_bAutoPlayOnOpen, autoPlay);
    }

    void foldersAreRememberedPerKind()
    {
        // If no dialog comes, folder stays empty and the comparison that follows fails.
        const auto folderOf = [&](int button) {
            QString folder;
            InOpenDialog(*window, button, [&](QFileDialog *dialog) { folder = dialog->directory().absolutePath(); });
            return folder;
        };
        QCOMPARE(folderOf(IDC_BROWSE_PICTURE), pictures);
        // The setting is read afresh until a picture is chosen with OK.
        settings->write(QStringLiteral("PictureFilePath"), sounds);
        QCOMPARE(folderOf(IDC_BROWSE_PICTURE), sounds);
        QVERIFY(InOpenDialog(*window, IDC_BROWSE_PICTURE, [&](QFileDialog *dialog) {
            // A full path typed into the file name box chooses a file outside the folder shown.
            TypeFileName(dialog, green);
            PressOpen(dialog);
        }));
        QCOMPARE(MainWindowProbe(*window).Road().Picture().GetSourcePath(), green);
        // From now on, the picture dialog opens in the folder of the chosen picture, and the
        // setting written next is ignored.
        QCOMPARE(folderOf(IDC_BROWSE_PICTURE), elsewhere);
        settings->write(QStringLiteral("PictureFilePath"), pictures);
        QCOMPARE(folderOf(IDC_BROWSE_PICTURE), elsewhere);
        // Cancel changes nothing, and the audio dialog has its own folder.
        QCOMPARE(folderOf(IDC_BROWSE_AUDIO), sounds);

        // A picture chosen in the audio dialog is the picture; its folder is
        // the audio dialog's from then on, and the player is stopped.
        QVERIFY(InOpenDialog(*window, IDC_BROWSE_AUDIO, [&](QFileDialog *dialog) {
            // The audio file is taken and played first, so the test can check that taking a
            // picture from the audio dialog stops it.
            TypeFileName(dialog, tone);
            PressOpen(dialog);
        }));
        QTest::mouseClick(item(*window, IDC_PLAY), Qt::LeftButton);
        QCOMPARE(playerActivity(), DWORD(BASS_ACTIVE_PLAYING));
        QVERIFY(InOpenDialog(*window, IDC_BROWSE_AUDIO, [&](QFileDialog *dialog) {
            TypeFileName(dialog, red);
            PressOpen(dialog);
        }));
        QCOMPARE(MainWindowProbe(*window).Road().Picture().GetSourcePath(), red);
        QVERIFY(near(shownColour(*window), Qt::red));
        QCOMPARE(MainWindowProbe(*window).Road().AudioPath(), tone);
        QCOMPARE(playerActivity(), DWORD(BASS_ACTIVE_STOPPED));
        QCOMPARE(visibleOf(*window, {IDC_PLAY, IDC_PAUSE}), QList<int>{IDC_PLAY});
        // The audio dialog now opens in red.png's folder, since that was the last file chosen in
        // it. The picture dialog keeps elsewhere.
        QCOMPARE(folderOf(IDC_BROWSE_AUDIO), pictures);
        QCOMPARE(folderOf(IDC_BROWSE_PICTURE), elsewhere);
    }
};

QTEST_MAIN(TestOpenDialog)
#include "tst_opendialog.moc"

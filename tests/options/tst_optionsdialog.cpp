// The default folders and options dialog, driven by clicks and keys: what it
// shows, what OK writes and refuses, the folder pickers, and its opening
// from the main window's options button.
#include "core/appsettings.h"
#include "platform/messagebox.h"
#include "platform/privateprofile.h"
#include "platform/widgets/desktopservices.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/testsupport.h"
#include "ui/cvddefaultfilelocationsdlg.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>
#include <unistd.h>

namespace {

// A file that cannot be opened reads as empty, so a missing settings file compares equal to an
// empty one.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The old text is selected and deleted by a key press, and the new text is typed one key at a
// time. This makes the edit react as it does to a user.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// The click lands on the middle of the control that has the given id.
void click(QWidget *dialog, int id)
{
    QTest::mouseClick(GetDlgItem(dialog, id), Qt::LeftButton);
}

} // namespace

// folders lives for the whole run. settings is made afresh for each test by init and dropped by
// cleanup.
class TestOptionsDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir folders;
    std::unique_ptr<IsolatedSettings> settings;

    // This only builds the path under the test's folder; it does not create anything.
    QString folder(const QString &name) const { return QDir(folders.path()).filePath(name); }
    // The text with %1 standing for the test's folder.
    QString underFolders(QString text) const { return text.replace(QLatin1String("%1"), folders.path()); }

    // The dialog made and on screen, as DoModal shows it.
    std::unique_ptr<CVDDefaultFileLocationsDlg> openDialog()
    {
        // The dialog is shown with show rather than run modally, so the test keeps control while
        // the dialog is open. A null result makes QVERIFY(dialog) fail.
        auto dialog = std::make_unique<CVDDefaultFileLocationsDlg>();
        if (!dialog->Create())
            return nullptr;
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            return nullptr;
        return dialog;
    }

private slots:
    void initTestCase()
    {
        // The folders "blank " and "line\nbreak" exist for the refusal rows. "gone" is removed and
        // remade by one of them.
        InstallDesktopServices();
        for (const char *name : {"pics", "music", "videos", "blank ", "line\nbreak", "gone"})
            QVERIFY(QDir().mkpath(folder(QString::fromUtf8(name))));
        // Relative folders typed in the tests exist from here.
        QVERIFY(QDir::setCurrent(folders.path()));
        // notes.txt is a file, not a folder. The destination row needs it to be refused.
        QFile notes(folder(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a folder\n");
    }

    void init()
    {
        settings = std::make_unique<IsolatedSettings>();
        settings->writeGoodTools();
        // Reading the settings at startup sets the globals, including the auto-play flag, from the
        // fresh file for each test.
        QVERIFY(ReadStartupSettings());
    }

    void cleanup() { settings.reset(); }

    void opensWithTheSettingsReadAfresh()
    {
        // These are written after the startup read, so the dialog has to read the file again to
        // show them. The trailing slash of "pics/" is dropped in the edit.
        settings->write(QStringLiteral("PictureFilePath"), folder(QStringLiteral("pics/")));
        settings->write(QStringLiteral("AudioFilePath"), folder(QStringLiteral("music")));
        // The box follows this global rather than the file: it opens unchecked.
        g_bAutoPlayOnOpen = 0;
        MessageCatcher catcher;
        auto dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Default File Locations and Options"));
        QCOMPARE(dialog->PictureFolderEdit()->text(), folder(QStringLiteral("pics")));
        QCOMPARE(dialog->AudioFolderEdit()->text(), folder(QStringLiteral("music")));
        QCOMPARE(dialog->DestinationFolderEdit()->text(), QDir::homePath()); // not set
        QVERIFY(!dialog->AutoPlayCheck()->isChecked());
        QCOMPARE(dialog->PictureFolderEdit()->toolTip(), QStringLiteral("Edit the Picture File Path"));
        QCOMPARE(GetDlgItem(dialog.get(), IDC_BROWSE_DESTINATION_FOLDER)->toolTip(),
                 QStringLiteral("Browse and choose a new Default for where new Vidoria are saved"));
        // A screen reader tells the three folders and their browse buttons apart.
        QSet<QString> names;
        for (int id : {IDC_PICTURE_FOLDER, IDC_BROWSE_PICTURE_FOLDER, IDC_AUDIO_FOLDER, IDC_BROWSE_AUDIO_FOLDER,
                       IDC_DESTINATION_FOLDER, IDC_BROWSE_DESTINATION_FOLDER}) {
            const QString name = GetDlgItem(dialog.get(), id)->accessibleName();
            QVERIFY2(!name.isEmpty() && !names.contains(name), qPrintable(QString::number(id)));
            names.insert(name);
        }

        // The group boxes are made after the controls they frame and lie over
        // them: a click still reaches each control.
        for (int id : {IDC_PICTURE_FOLDER, IDC_BROWSE_AUDIO_FOLDER, IDC_DESTINATION_FOLDER, IDC_AUTO_PLAY}) {
            QWidget *control = GetDlgItem(dialog.get(), id);
            // childAt at the middle of each control must return the control itself, not the group
            // box lying over it.
            QCOMPARE(dialog->childAt(control->geometry().center()), control);
        }
        QTest::mouseClick(dialog->AutoPlayCheck(), Qt::LeftButton);
        QVERIFY(dialog->AutoPlayCheck()->isChecked());

        QList<int> chain;
        QWidget *w = dialog.get();
        // nextInFocusChain wraps around to the dialog, which ends the walk. The limit of 20 stops
        // a chain that never comes back. Only controls that take Tab focus are listed, so labels
        // and group boxes are skipped.
        do {
            w = w->nextInFocusChain();
            if (w != dialog.get() && (w->focusPolicy() & Qt::TabFocus))
                chain.append(GetDlgCtrlID(w));
        } while (w != dialog.get() && chain.size() < 20);
        QCOMPARE(chain,
                 (QList<int>{IDC_PICTURE_FOLDER, IDC_BROWSE_PICTURE_FOLDER, IDC_AUDIO_FOLDER, IDC_BROWSE_AUDIO_FOLDER,
                             IDC_DESTINATION_FOLDER, IDC_BROWSE_DESTINATION_FOLDER, IDC_AUTO_PLAY, IDOK, IDCANCEL}));
        QVERIFY(catcher.shown.isEmpty());
    }

    // A relative folder put into the file by hand is not used, even where it
    // exists from the working folder.
    void relativeFolderInTheSettingsCountsAsNotSet()
    {
        settings->write(QStringLiteral("DestinationFolderPath"), QStringLiteral("videos"));
        settings->write(QStringLiteral("PictureFilePath"), QStringLiteral("./pics"));
        // ReadPathSetting takes the key without its "Path" ending. A relative value falls back to
        // the home folder, just as an unset one does.
        QCOMPARE(ReadPathSetting(QStringLiteral("DestinationFolder")), QDir::homePath());
        QCOMPARE(ReadPathSetting(QStringLiteral("PictureFile")), QDir::homePath());
        MessageCatcher catcher;
        auto dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->DestinationFolderEdit()->text(), QDir::homePath());
        QCOMPARE(dialog->PictureFolderEdit()->text(), QDir::homePath());
        QVERIFY(catcher.shown.isEmpty());
    }

    void okWritesTheFourSettingsInOrder_data()
    {
        QTest::addColumn<QString>("typed");    // into the picture folder's edit; %1 is the test's folder
        QTest::addColumn<QString>("written");  // as PictureFilePath
        // The trailing slash written in row three is dropped on reading. The root "/" keeps its
        // slash, because it is the whole path.
        QTest::addColumn<QString>("readBack"); // as the next open dialog reads it
        QTest::newRow("as typed") << "%1/pics"
                                  << "%1/pics"
                                  << "%1/pics";
        QTest::newRow("blanks trimmed") << "   %1/pics  "
                                        << "%1/pics"
                                        << "%1/pics";
        QTest::newRow("trailing slash kept") << "%1/pics/"
                                             << "%1/pics/"
                                             << "%1/pics";
        QTest::newRow("the root amid blanks") << "  /  "
                                              << "/"
                                              << "/";
    }
    void okWritesTheFourSettingsInOrder()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QString, readBack);
        // The old content is kept, so the expected file is exactly that content followed by the
        // four lines, in the order picture, audio, destination, auto-play.
        const QString before = QString::fromUtf8(contentOf(settings->iniPath()));
        MessageCatcher catcher;
        auto dialog = openDialog();
        QVERIFY(dialog);
        typeInto(dialog->PictureFolderEdit(), underFolders(typed));
        typeInto(dialog->AudioFolderEdit(), folder(QStringLiteral("music")));
        typeInto(dialog->DestinationFolderEdit(), folder(QStringLiteral("videos")));
        // The box starts checked, so this click makes OK write AutoPlayOnOpen=0 and clear the
        // global.
        QTest::mouseClick(dialog->AutoPlayCheck(), Qt::LeftButton);
        click(dialog.get(), IDOK);

        QVERIFY(catcher.shown.isEmpty());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(IDOK));
        QCOMPARE(g_bAutoPlayOnOpen, 0);
        QCOMPARE(QString::fromUtf8(contentOf(settings->iniPath())),
                 before + QStringLiteral("PictureFilePath=") + underFolders(written)
                     + QStringLiteral("\nAudioFilePath=") + folder(QStringLiteral("music"))
                     + QStringLiteral("\nDestinationFolderPath=") + folder(QStringLiteral("videos"))
                     + QStringLiteral("\nAutoPlayOnOpen=0\n"));
        QCOMPARE(ReadPathSetting(QStringLiteral("PictureFile")), underFolders(readBack));
    }

    void okRefusesAFolderAndWritesNothing_data()
    {
        QTest::addColumn<QStringList>("typed"); // picture, audio, destination; %1 is the test's folder
        QTest::addColumn<int>("failing");       // 0 picture, 1 audio, 2 destination
        QTest::addColumn<QString>("message");
        const QString notFound = QStringLiteral("The chosen %1 path was not found.\n\nPlease pick a directory that "
                                                "is on a physical hard drive, thanks.");
        const QString lineBreak = QStringLiteral("The chosen %1 path has a line break in its name, which the "
                                                 "settings file can not hold.\n\nPlease pick a directory without "
                                                 "one, thanks.");
        const QString good = QStringLiteral("%1/pics");
        // The folders are checked in the order picture, audio, destination. The first one that
        // fails is named, and nothing is written.
        QTest::newRow("all three empty: only the first is named")
            << QStringList{QString(), QString(), QString()} << 0 << notFound.arg(QStringLiteral("Picture File"));
        QTest::newRow("blanks only") << QStringList{QStringLiteral("   "), good, good} << 0
                                     << notFound.arg(QStringLiteral("Picture File"));
        QTest::newRow("missing audio folder keeps the good picture folder unwritten")
            << QStringList{good, QStringLiteral("%1/nowhere"), good} << 1 << notFound.arg(QStringLiteral("Audio File"));
        QTest::newRow("a file, not a folder") << QStringList{good, good, QStringLiteral("%1/notes.txt")} << 2
                                              << notFound.arg(QStringLiteral("Destination File"));
        // The folder "blank " exists, "blank" does not: the blank is trimmed
        // away, and the settings file could not keep it anyway.
        QTest::newRow("trailing blank of a real name") << QStringList{QStringLiteral("%1/blank "), good, good} << 0
                                                       << notFound.arg(QStringLiteral("Picture File"));
        // A real folder whose name holds a line break: it exists, but one
        // value a line cannot hold it.
        QTest::newRow("line break inside a real name") << QStringList{good, QStringLiteral("%1/line\nbreak"), good} << 1
                                                       << lineBreak.arg(QStringLiteral("Audio File"));
        // Each exists below the working folder, so only its not being a full
        // path refuses it.
        const QString notFull = QStringLiteral("The chosen %1 path is not a full path.\n\nPlease pick a directory "
                                               "that starts at the top folder \"/\", thanks.");
        QTest::newRow("relative picture folder")
            << QStringList{QStringLiteral("pics"), good, good} << 0 << notFull.arg(QStringLiteral("Picture File"));
        QTest::newRow("relative audio folder from the dot")
            << QStringList{good, QStringLiteral("./music"), good} << 1 << notFull.arg(QStringLiteral("Audio File"));
        QTest::newRow("relative destination folder") << QStringList{good, good, QStringLiteral("videos")} << 2
                                                     << notFull.arg(QStringLiteral("Destination File"));
        QTest::newRow("gone after it was typed") << QStringList{good, good, QStringLiteral("%1/gone")} << 2
                                                 << notFound.arg(QStringLiteral("Destination File"));
    }
    void okRefusesAFolderAndWritesNothing()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, failing);
        QFETCH(QString, message);
        const QByteArray before = contentOf(settings->iniPath());
        MessageCatcher catcher;
        auto dialog = openDialog();
        QVERIFY(dialog);
        // The edits are listed in the same order as the failing column, so edits[failing] is the
        // one that should get focus.
        QLineEdit *edits[] = {dialog->PictureFolderEdit(), dialog->AudioFolderEdit(), dialog->DestinationFolderEdit()};
        for (int i = 0; i < 3; ++i) {
            const QString text = underFolders(typed[i]);
            // A line break cannot be typed into the box; the folder picker can put one there.
            if (text.contains(u'\n'))
                edits[i]->setText(text);
            else
                typeInto(edits[i], text);
        }
        // The "gone" folder exists while it is typed and is removed just before OK. It is made
        // again right after the click, so later rows still find it.
        const bool vanishes = typed[2].endsWith(QLatin1String("/gone"));
        if (vanishes)
            QVERIFY(QDir(folder(QStringLiteral("gone"))).removeRecursively());
        // The box is turned off before OK, yet the global must still be 1 afterwards, because a
        // refused OK changes nothing.
        QTest::mouseClick(dialog->AutoPlayCheck(), Qt::LeftButton);
        click(dialog.get(), IDOK);
        if (vanishes)
            QVERIFY(QDir().mkpath(folder(QStringLiteral("gone"))));

        QCOMPARE(catcher.shown.size(), 1);
        QCOMPARE(catcher.shown[0].text, message);
        QCOMPARE(catcher.shown[0].caption, QStringLiteral("Vidoria"));
        QCOMPARE(catcher.shown[0].style, UINT(MB_ICONEXCLAMATION));
        QVERIFY(dialog->isVisible());
        // Focus goes to the edit whose folder was refused.
        QCOMPARE(dialog->focusWidget(), edits[failing]);
        QCOMPARE(contentOf(settings->iniPath()), before);
        QCOMPARE(g_bAutoPlayOnOpen, 1);
    }

    void enterInAnEditPressesOK()
    {
        MessageCatcher catcher;
        auto dialog = openDialog();
        QVERIFY(dialog);
        typeInto(dialog->AudioFolderEdit(), folder(QStringLiteral("music")));
        // Return in an edit presses the dialog's default button, OK. The box was not touched, so
        // "1" is written.
        QTest::keyClick(dialog->AudioFolderEdit(), Qt::Key_Return);
        QVERIFY(catcher.shown.isEmpty());
        QCOMPARE(dialog->result(), int(IDOK));
        QCOMPARE(ReadPathSetting(QStringLiteral("AudioFile")), folder(QStringLiteral("music")));
        QCOMPARE(
            GetPrivateProfileString(kSettingsSection, QStringLiteral("AutoPlayOnOpen"), QString(), settings->iniPath()),
            QStringLiteral("1"));
    }

    void cancelWritesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << "button";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
    }
    void cancelWritesNothing()
    {
        QFETCH(QString, how);
        const QByteArray before = contentOf(settings->iniPath());
        MessageCatcher catcher;
        auto dialog = openDialog();
        QVERIFY(dialog);
        // The edit and the box are changed first, so each way of cancelling has changes it must
        // throw away.
        typeInto(dialog->PictureFolderEdit(), folder(QStringLiteral("pics")));
        QTest::mouseClick(dialog->AutoPlayCheck(), Qt::LeftButton);
        QVERIFY(!dialog->AutoPlayCheck()->isChecked());
        if (how == QLatin1String("button"))
            click(dialog.get(), IDCANCEL);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(dialog->PictureFolderEdit(), Qt::Key_Escape);
        else
            dialog->close();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(IDCANCEL));
        QCOMPARE(contentOf(settings->iniPath()), before);
        QCOMPARE(g_bAutoPlayOnOpen, 1);
        QVERIFY(catcher.shown.isEmpty());
    }

    void unwritableSettingsFileKeepsEveryOldValue()
    {
        settings->write(QStringLiteral("PictureFilePath"), folder(QStringLiteral("pics")));
        const QByteArray before = contentOf(settings->iniPath());
        // Permissions do not stop root; a read-only file system stops everyone.
        const QString data = settings->dataFolder();
        std::function<void()> unlock;
        // When not run as root, removing the owner's write permission is enough. unlock gives it
        // back.
        if (::geteuid() != 0) {
            QVERIFY(QFile::setPermissions(settings->iniPath(), QFile::ReadOwner));
            unlock = [this] { QFile::setPermissions(settings->iniPath(), QFile::ReadOwner | QFile::WriteOwner); };
        } else {
            const QString mount = QStandardPaths::findExecutable(QStringLiteral("mount"));
            const QString umount = QStandardPaths::findExecutable(QStringLiteral("umount"));
            // As root, a small tmpfs is mounted over the settings folder. The old content is
            // written into it, and the mount is then made read-only. Without mount and umount, the
            // test is skipped.
            if (mount.isEmpty() || umount.isEmpty()
                || RunProgram(mount, {"-t", "tmpfs", "-o", "size=64k", "tmpfs", data}) != 0)
                QSKIP("a read-only settings file needs a tmpfs mount when run as root");
            unlock = [umount, data] { RunProgram(umount, {data}); };
            QFile file(settings->iniPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
            file.close();
            QCOMPARE(RunProgram(mount, {"-o", "remount,ro", data}), 0);
        }
        // The guard runs unlock on every way out of the test from here on, including a failed
        // check.
        const auto cleanupLock = qScopeGuard([&] { unlock(); });

        MessageCatcher catcher;
        auto dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->PictureFolderEdit()->text(), folder(QStringLiteral("pics")));
        typeInto(dialog->PictureFolderEdit(), folder(QStringLiteral("music")));
        QTest::mouseClick(dialog->AutoPlayCheck(), Qt::LeftButton);
        click(dialog.get(), IDOK);

        QCOMPARE(catcher.shown.size(), 1);
        QCOMPARE(catcher.shown[0].text,
                 QStringLiteral("The new settings could not be saved in:\n\n   ") + settings->iniPath()
                     + QStringLiteral("\n\nPlease check that this file and its folder "
                                      "can be written, thanks."));
        QVERIFY(dialog->isVisible());
        QCOMPARE(contentOf(settings->iniPath()), before);
        // A failed save leaves no other file behind in the settings folder.
        QCOMPARE(QDir(data).entryList(QDir::Files), QStringList{kSettingsFileName});
        // The global is still 1 because the refused save changed nothing, and the dialog stays
        // open for the user to cancel.
        QCOMPARE(g_bAutoPlayOnOpen, 1);
        click(dialog.get(), IDCANCEL);
        QCOMPARE(dialog->result(), int(IDCANCEL));
    }

    void pickersStartInTheEditsFolder_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("choose"); // else the picker is cancelled
        QTest::newRow("picture, chosen") << IDC_BROWSE_PICTURE_FOLDER << IDC_PICTURE_FOLDER
                                         << "Please select the new Picture File Path:" << true;
        QTest::newRow("audio, chosen") << IDC_BROWSE_AUDIO_FOLDER << IDC_AUDIO_FOLDER
                                       << "Please select the new Audio File Path:" << true;
        QTest::newRow("destination, chosen") << IDC_BROWSE_DESTINATION_FOLDER << IDC_DESTINATION_FOLDER
                                             << "Please select the new Destination File Path:" << true;
        QTest::newRow("picture, cancelled")
            << IDC_BROWSE_PICTURE_FOLDER << IDC_PICTURE_FOLDER << "Please select the new Picture File Path:" << false;
    }
    void pickersStartInTheEditsFolder()
    {
        QFETCH(int, button);
        QFETCH(int, edit);
        QFETCH(QString, title);
        QFETCH(bool, choose);
        MessageCatcher catcher;
        auto dialog = openDialog();
        QVERIFY(dialog);
        auto *box = qobject_cast<QLineEdit *>(GetDlgItem(dialog.get(), edit));
        typeInto(box, folder(QStringLiteral("pics")));
        QString shownTitle, startFolder;
        // The handler is set before the click because the picker opens modally inside the click.
        // Windows that are not a file dialog are passed over by returning false.
        WhenModalWindow([&](QWidget *window) {
            auto *picker = qobject_cast<QFileDialog *>(window);
            if (!picker)
                return false;
            shownTitle = picker->windowTitle();
            startFolder = picker->directory().absolutePath();
            if (choose) {
                // The directory is set, and the Open button is pressed. The picker returns the
                // folder shown, and the edit then takes that folder.
                picker->setDirectory(folder(QStringLiteral("videos")));
                picker->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open)->click();
            } else {
                // Escape cancels the picker, so the edit keeps the folder that was typed.
                QTest::keyClick(picker, Qt::Key_Escape);
            }
            return true;
        });
        click(dialog.get(), button);
        QCOMPARE(shownTitle, title);
        QCOMPARE(startFolder, folder(QStringLiteral("pics")));
        // The picker starts in the edit's folder and writes its choice back into that same edit,
        // not into another one.
        QCOMPARE(box->text(), folder(choose ? QStringLiteral("videos") : QStringLiteral("pics")));
        QVERIFY(dialog->isVisible());
        QVERIFY(catcher.shown.isEmpty());
    }

    // From the real main window: the options button opens the dialog with
    // drops on the window off; auto-play cleared there stops a dragged audio
    // file from playing.
    void optionsButtonOfTheMainWindow()
    {
        QTemporaryDir audio;
        // One second of tone is enough here, because the drag only has to be checked, not heard.
        const QString tone = MakeAudio(audio.path(), QStringLiteral("tone.mp3"), 1.0);
        QVERIFY(!tone.isEmpty());
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(window.Create());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        bool opened = false, dropsOff = false;
        // The checks run while the dialog is open, since the click on the options button does not
        // return until it closes.
        WhenModalWindow([&](QWidget *modal) {
            auto *dialog = qobject_cast<CVDDefaultFileLocationsDlg *>(modal);
            if (!dialog)
                return false;
            opened = dialog->parentWidget() == &window;
            // Drops are checked both ways: through the window's own drop target and through Qt's
            // acceptDrops.
            dropsOff = !MainWindowProbe(window).DropTarget().IsRegistered() && !window.acceptDrops();
            QTest::mouseClick(dialog->AutoPlayCheck(), Qt::LeftButton);
            click(dialog, IDOK);
            return true;
        });
        QTest::mouseClick(GetDlgItem(&window, IDC_OPTIONS), Qt::LeftButton);
        QVERIFY(opened);
        QVERIFY(dropsOff);
        // Closing the dialog turns drops back on.
        QVERIFY(MainWindowProbe(window).DropTarget().IsRegistered() && window.acceptDrops());
        QCOMPARE(g_bAutoPlayOnOpen, 0);
        QCOMPARE(
            GetPrivateProfileString(kSettingsSection, QStringLiteral("AutoPlayOnOpen"), QString(), settings->iniPath()),
            QStringLiteral("0"));

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(tone)});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        // With auto-play cleared, dragging an audio file starts no preview. The leave event then
        // ends the drag.
        QCOMPARE(window.DragPreviewState(), PreviewState::PREVIEW_NONE);
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(&window, &leave);
        QVERIFY(catcher.shown.isEmpty());
    }
};

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"

/*
 * Checks the file and path helpers, the media tables, the clipboard wrapper, the folder chooser
 * and the picture test against real files in a temporary folder. Each slot builds its own input,
 * either through the file helper or through the environment, then calls the helpers and compares
 * the results with fixed values. Tests that change TMPDIR put the old value back at the end. The
 * folder chooser tests drive the modal dialog from a zero-time timer, which fires only once
 * BrowseForFolder has entered the dialog's event loop.
 */
#include "core/fileacceptance.h"
#include "core/filefunctions.h"
#include "core/mediatables.h"
#include "core/toolsizes.h"
#include "platform/messagebox.h"
#include "platform/widgets/desktopservices.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <algorithm>

// Holds one temporary folder for the whole run, so files made by earlier slots stay there for
// later ones; each slot picks names of its own.
class TestFileFunctions : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    // Writes content to name inside the shared folder and returns the full path; f closes when it
    // goes out of scope, before the caller looks at the file.
    QString file(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }

private slots:
    // The folder chooser is the desktop's, as in the program.
    void initTestCase() { InstallDesktopServices(); }

    // An empty file counts as not existing, as do a folder and an empty path, so FileExists gives
    // 1 only for the three-byte file; folders and missing paths report size 0 rather than an
    // error.
    void fileTests()
    {
        const QString empty = file("empty.bin", QByteArray());
        const QString full = file("full.bin", "abc");
        QCOMPARE(FileExists(empty), 0);
        QCOMPARE(FileExists(full), 1);
        QCOMPARE(FileExists(dir.path()), 0);
        QCOMPARE(FileExists(QString()), 0);
        QCOMPARE(GetFileSizeOf(full), qint64(3));
        QCOMPARE(GetFileSizeOf(dir.path()), qint64(0));
        QCOMPARE(GetFileSizeOf(dir.filePath("none")), qint64(0));
    }

    // A trailing slash is accepted, and the pointer overload strips it in place, except from the
    // root "/", which would otherwise become empty; a plain file is not a directory.
    void directoryExists()
    {
        const QString withSlash = dir.path() + "/";
        QCOMPARE(DirectoryExists(withSlash), 1);
        QString buffer = withSlash;
        QCOMPARE(DirectoryExists(&buffer), 1);
        QCOMPARE(buffer, dir.path());
        QString root = "/";
        QCOMPARE(DirectoryExists(&root), 1);
        QCOMPARE(root, QStringLiteral("/"));
        QCOMPARE(DirectoryExists(QString()), 0);
        QCOMPARE(DirectoryExists(file("f", "1")), 0);
    }

    // Each row gives a path and the base, folder and lower-cased extension expected back. Only the
    // last dot counts, so "song.mp3.webm" keeps "song.mp3" as its base; the root folder stays "/";
    // with no separator the folder is empty and the base is the whole text.
    void pathParts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("extension");
        QTest::newRow("double extension") << "/a/b/song.mp3.webm"
                                          << "song.mp3"
                                          << "/a/b"
                                          << "webm";
        QTest::newRow("no extension") << "/a/video"
                                      << "video"
                                      << "/a"
                                      << "";
        QTest::newRow("no separator") << "video.webm"
                                      << "video.webm"
                                      << ""
                                      << "webm";
        QTest::newRow("in the root") << "/b.webm"
                                     << "b"
                                     << "/"
                                     << "webm";
        QTest::newRow("upper case") << "/a/Photo.JPG"
                                    << "Photo"
                                    << "/a"
                                    << "jpg";
        QTest::newRow("dot in folder") << "/my.folder/file"
                                       << "file"
                                       << "/my.folder"
                                       << "folder/file";
    }
    void pathParts()
    {
        QFETCH(QString, path);
        QFETCH(QString, base);
        QFETCH(QString, directory);
        QFETCH(QString, extension);
        QCOMPARE(GetBaseName(path), base);
        QCOMPARE(GetDirectoryPart(path), directory);
        QCOMPARE(GetExtension(path), extension);
    }

    // Only a single slash is a drive root; "//", a folder and the empty string are not, and
    // AddBackslashToDrive leaves a path that is not a root unchanged.
    void driveRoot()
    {
        QCOMPARE(IsDriveRoot("/"), 1);
        QCOMPARE(IsDriveRoot("//"), 0);
        QCOMPARE(IsDriveRoot("/a"), 0);
        QCOMPARE(IsDriveRoot(""), 0);
        QString path = "/a";
        AddBackslashToDrive(path);
        QCOMPARE(path, QStringLiteral("/a"));
    }

    // MakeTempFileName must build the name under TMPDIR from the prefix, a time stamp down to
    // milliseconds and ".bmp", and create the file before returning.
    void tempFileName()
    {
        QTemporaryDir temp;
        const QByteArray old = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path() + "/"));
        QString name;
        QCOMPARE(MakeTempFileName("VD_Copy_Resized_", &name), 1);
        // The name must start with the canonical folder, so the trailing slash given in TMPDIR and
        // any symbolic link in the temporary path are resolved in the result.
        const QString folder = QFileInfo(temp.path()).canonicalFilePath();
        const QRegularExpression format("^" + QRegularExpression::escape(folder)
                                        + "/VD_Copy_Resized_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_\\d{3}\\.bmp$");
        QVERIFY2(format.match(name).hasMatch(), qPrintable(name));
        // Made at once, empty and the user's alone, so no other run takes the name.
        const QFileInfo made(name);
        QVERIFY(made.isFile());
        QCOMPARE(made.size(), 0);
        // None of the group or other read and write bits may be set, so only the owner can open
        // the file.
        QCOMPARE(made.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());

        // A temp folder that has gone gives the message and no name.
        qputenv("TMPDIR", QFile::encodeName(temp.path() + "/gone"));
        // Catches the message box instead of showing it, so the test can read its caption, style
        // and text.
        MessageCatcher catcher;
        QCOMPARE(MakeTempFileName("VD_", &name), 0);
        QVERIFY(name.isEmpty());
        QCOMPARE(catcher.shown.size(), 1);
        QCOMPARE(catcher.shown[0].caption, QStringLiteral("Vidoria"));
        QCOMPARE(catcher.shown[0].style, UINT(0));
        QVERIFY(catcher.shown[0].text.startsWith("The System TEMP Directory does not exist:\n\n\t"));
        qputenv("TMPDIR", old);
    }

    // Calls MakeTempFileName 300 times in one folder. After each plain name it plants a file under
    // the name a second call in the same millisecond would take, so later calls must step past it.
    void tempFileNamesNeverCollide()
    {
        QTemporaryDir temp;
        const QByteArray old = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        // Far more names than milliseconds pass: most share their time stamp.
        const QRegularExpression counted("_\\d{3}_\\d+\\.bmp$");
        QSet<QString> names;
        for (int i = 0; i < 300; ++i) {
            QString name;
            QCOMPARE(MakeTempFileName("VD_Blank_0_", &name), 1);
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            // Another run's file, of the name a second call in this millisecond would take.
            QFile other(QString(name).replace(".bmp", "_2.bmp"));
            // Only a plain name gets a planted neighbour, and a file that is already there is left
            // as it is.
            if (!counted.match(name).hasMatch() && !other.exists()) {
                QVERIFY(other.open(QIODevice::WriteOnly));
                other.write("another run's canvas");
            }
        }
        // At least one call must have met a clash and moved on to a counted name. Every returned
        // file must still be the empty one MakeTempFileName made, never a planted one with
        // content.
        QVERIFY(std::any_of(names.begin(), names.end(), [&](const QString &n) { return counted.match(n).hasMatch(); }));
        for (const QString &name : std::as_const(names))
            QCOMPARE(QFileInfo(name).size(), 0); // never another run's file
        qputenv("TMPDIR", old);
    }

    // Unlike a missing folder, a folder that exists but refuses new files makes MakeTempFileName
    // fail silently: it returns 0, clears the earlier name and shows no message.
    void tempFileThatCannotBeMade()
    {
        // A folder that is there but takes no new file, even from root.
        const QByteArray old = qgetenv("TMPDIR");
        qputenv("TMPDIR", "/proc");
        MessageCatcher catcher;
        QString name = "stale";
        QCOMPARE(MakeTempFileName("VD_Copy_Resized_", &name), 0);
        QVERIFY(name.isEmpty());
        QVERIFY(catcher.shown.isEmpty());
        qputenv("TMPDIR", old);
    }

    // The filter is a run of name and pattern strings, each ended by a NUL, written here with '#'
    // and converted before comparing. The group for the requested kind comes first, then the other
    // kind, then the combined group, and the list ends with extra NULs.
    void openFilter()
    {
        const QByteArray image =
            "Image Files (jpg, jpeg, png, bmp, gif, tif, tiff)#*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff#";
        const QByteArray audio = "Audio Files (aac, aif, aiff, cda, flac, m4a, mp1, mp3, mp4, ogg, wav, "
                                 "wma)#*.aac;*.aif;*.aiff;*.cda;*.flac;*.m4a;*.mp1;*.mp3;*.mp4;*.ogg;*.wav;*.wma#";
        const QByteArray all = "All Openable Files (Picture & Audio "
                               "Files)#*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff;*.aac;*.aif;*.aiff;*.cda;*.flac;*."
                               "m4a;*.mp1;*.mp3;*.mp4;*.ogg;*.wav;*.wma#";
        QByteArray picture = image + audio + all + "###";
        QByteArray sound = audio + image + all + "###";
        picture.replace('#', '\0');
        sound.replace('#', '\0');
        QCOMPARE(BuildOpenFilter(MEDIA_PICTURE), picture);
        QCOMPARE(BuildOpenFilter(MEDIA_AUDIO), sound);
        // The last pattern's NUL plus the three added ones make four NULs at the end.
        QVERIFY(BuildOpenFilter(MEDIA_AUDIO).endsWith(QByteArray(4, '\0')));
    }

    // Multiplying each sign by a number checks that it works as a factor: -1 on both axes for
    // entry 8, and +1 on x for entry 4.
    void tables()
    {
        QCOMPARE(g_VideoSizePresets[2].width, 640);
        QCOMPARE(g_VideoSizePresets[0].height, 720);
        QCOMPARE(QString(g_TextGravities[8].gravity), QStringLiteral("SouthEast"));
        QCOMPARE(g_TextGravities[8].xSign * 10, -10);
        QCOMPARE(g_TextGravities[8].ySign * 20, -20);
        QCOMPARE(g_TextGravities[4].xSign * 10, 10);
        QStringList audio;
        // The extension table ends with a row whose kind is 0, and the audio rows must come out in
        // this order.
        for (const MediaExtension *row = g_MediaExtensions; row->kind != 0; ++row)
            if (row->kind == MEDIA_AUDIO)
                audio << row->extension;
        QCOMPARE(audio,
                 (QStringList{"aac", "aif", "aiff", "cda", "flac", "m4a", "mp1", "mp3", "mp4", "ogg", "wav", "wma"}));
    }

    void clipboardHoldsTheText()
    {
        // Non-ASCII letters and spaces must come back from the clipboard unchanged.
        const QString path = "/home/u/My Videos/été.webm";
        CopyToClipboard(path);
        QCOMPARE(QGuiApplication::clipboard()->text(), path);
    }

    // Cancelling returns an empty string and shows no message; the dialog must have opened at the
    // folder passed in, here the root.
    void browseForFolderCancelled()
    {
        MessageCatcher catcher;
        // Runs once the dialog's event loop is going, so activeModalWidget is the chooser itself.
        QTimer::singleShot(0, [] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(qobject_cast<QFileDialog *>(dialog));
            QCOMPARE(qobject_cast<QFileDialog *>(dialog)->directory().absolutePath(), QDir::rootPath());
            qobject_cast<QFileDialog *>(dialog)->reject();
        });
        QCOMPARE(BrowseForFolder(nullptr, "Pick", "/"), QString());
        QVERIFY(catcher.shown.isEmpty());
    }

    // Choosing a folder with the dialog's Open button returns that folder's path as dir.path()
    // gives it.
    void browseForFolderChosen()
    {
        MessageCatcher catcher;
        QTimer::singleShot(0, [this] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->setDirectory(dir.path());
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QVERIFY(buttons);
            buttons->button(QDialogButtonBox::Open)->click();
        });
        QCOMPARE(BrowseForFolder(nullptr, "Pick", dir.path()), dir.path());
        QVERIFY(catcher.shown.isEmpty());
    }

    // Both the extension and the content count: a text file named ".png" is refused, and so is
    // JPEG content under ".jpe", while ".JPG" in upper case is accepted.
    void pictureFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format"); // empty: the content is text
        QTest::addColumn<int>("expected");
        QTest::newRow("png") << "a.png" << QByteArray("PNG") << 1;
        QTest::newRow("upper-case JPG") << "a.JPG" << QByteArray("JPEG") << 1;
        QTest::newRow("bmp") << "a.bmp" << QByteArray("BMP") << 1;
        QTest::newRow("gif") << "a.gif" << QByteArray("GIF") << 1;
        QTest::newRow("tiff") << "a.tiff" << QByteArray("TIFF") << 1;
        QTest::newRow("tif") << "a.tif" << QByteArray("TIFF") << 1;
        QTest::newRow("text named png") << "t.png" << QByteArray() << 0;
        QTest::newRow("jpe is no picture") << "a.jpe" << QByteArray("JPEG") << 0;
        QTest::newRow("txt") << "a.txt" << QByteArray() << 0;
    }
    void pictureFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(int, expected);
        const QString path = dir.filePath(name);
        if (format.isEmpty()) {
            file(name, "not a picture\n");
        } else {
            // The image tool writes every kind, GIF included, as users' files come.
            QCOMPARE(QProcess::execute(VIDORIA_IMAGE_TOOL_PATH, {"-size", "8x8", "xc:red", format + ":" + path}), 0);
        }
        // In every row the general openable test agrees with the picture test.
        QCOMPARE(IsPictureFile(path), expected);
        QCOMPARE(IsOpenableFile(path), expected);
    }
};

QTEST_MAIN(TestFileFunctions)
#include "tst_filefunctions.moc"

// The create request through the real main window: a picture and an audio
// file dropped on it, the size chosen by its keys, Create pressed, the real
// progress window and encoder, the completion dialog, the clipboard and the
// video read back.
#include "controls/cbitmapbuttonexs.h"
#include "core/appsettings.h"
#include "core/encoding/buildresult.h"
#include "core/encoding/createrequest.h"
#include "core/mediatables.h"
#include "core/toolsizes.h"
#include "platform/messagebox.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/mainwindowsupport.h"
#include "tests/support/privatemounts.h"
#include "tests/support/testsupport.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Text put on the clipboard before every test by init(). A refused, cancelled or failed run must
// leave it exactly as it was, while a finished run replaces it with the output path.
const QString kBefore = QStringLiteral("what the clipboard held before");
// Bytes written at the output path before Create. Comparing the file with them afterwards, byte
// for byte, shows whether the file was replaced or kept.
const QByteArray kOlderVideo = "an older video the user has";

// Finds a child control of the window by its resource id through GetDlgItem. Every caller uses the
// result directly, so the id must name a control that the window really has.
QWidget *item(CVidoriaDlg &window, int id)
{
    return GetDlgItem(&window, id);
}

// Reads the whole file, or gives an empty array when it cannot be opened. A missing file and an
// empty file therefore compare equal here, so tests that must tell them apart check existence
// separately with QFileInfo::exists.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY inside a void helper leaves only this helper when the open fails. QtTest still records
// the failure, but the calling test carries on past the call.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Files beside the output that the job writes into before it is done.
QStringList partialFilesIn(const QString &folder)
{
    // The Hidden and System flags make dot-named and special entries count too. An empty result
    // means no unfinished output was left beside the video.
    return QDir(folder).entryList({QStringLiteral("*.partial-*")}, QDir::Files | QDir::Hidden | QDir::System);
}

// The colour at the centre of the video's first frame.
QColor firstFrameCentre(const QString &video, const QString &folder)
{
    // Samples the middle pixel of the first frame. For a frame 320 wide and 240 high that is pixel
    // (160, 120). A null image gives a default QColor.
    const QImage image = FirstVideoFrame(video, folder);
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

QJsonObject streamOf(const QJsonObject &media, const QString &type)
{
    // Returns the first entry of the probe's "streams" array whose codec_type matches. When none
    // matches it returns an empty object, so later lookups give empty strings or 0 and the
    // comparison fails instead of crashing.
    for (const QJsonValue stream : media.value(QStringLiteral("streams")).toArray())
        if (stream.toObject().value(QStringLiteral("codec_type")).toString() == type)
            return stream.toObject();
    return {};
}

// The driver's make of the same request, run from folder: the lines it printed.
QStringList driveMake(const QString &picture, const QString &audio, const QString &output, const QString &folder)
{
    // Runs the program named by the VIDORIA_DRIVE environment variable from the given folder, so
    // relative output paths resolve against that folder, just as they do for the window.
    QProcess drive;
    drive.setWorkingDirectory(folder);
    drive.start(qEnvironmentVariable("VIDORIA_DRIVE"),
                {QStringLiteral("make"), picture, audio, QStringLiteral("2"), output});
    // Waits up to two minutes. On timeout the process is killed and whatever it printed up to then
    // is still returned for the caller's checks.
    if (!drive.waitForFinished(120000))
        drive.kill();
    // Empty lines are dropped, so the last element is the last line actually printed.
    return QString::fromUtf8(drive.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

int countOf(const QList<ShownMessage> &shown, const QString &caption)
{
    // Counts the shown messages with the given caption. With "Create Vidoreel..." this is the
    // number of overwrite questions asked.
    int count = 0;
    for (const ShownMessage &message : shown)
        count += message.caption == caption;
    return count;
}

} // namespace

// Each slot drives the real window end to end. The picture and the tones are made once in
// initTestCase and shared by all rows, while settings and clipboard text are rebuilt for every
// test by init() and torn down by cleanup().
class TestCreateRoad : public QObject
{
    Q_OBJECT

    QTemporaryDir files;
    // Paths of the red picture, the short tone and the long tone, all inside the shared temporary
    // folder, so they last until the whole run ends.
    QString red, tone, longTone;
    // Measured length of the short tone in seconds. Output durations are compared with it, not
    // with the 2.5 that was requested.
    double toneSeconds = 0;
    // Owned per test: made in init() and reset in cleanup(), so no test sees settings written by
    // another.
    std::unique_ptr<IsolatedSettings> settings;

    // The window on screen with the picture (when given) and the audio dropped on it.
    bool setUp(CVidoriaDlg &window, const QString &picture, const QString &audio)
    {
        // The picture is dropped before the audio. Success is judged by reading the road back
        // through the probe, so a drop that was silently ignored makes the caller's QVERIFY fail.
        // The picture check is skipped when no picture was given.
        if (!MainWindowOnScreen(window))
            return false;
        if (!picture.isEmpty())
            DropFiles(&window, {picture});
        DropFiles(&window, {audio});
        return MainWindowProbe(window).Road().AudioPath() == audio
            && (picture.isEmpty() || MainWindowProbe(window).Road().Picture().GetSourcePath() == picture);
    }

private slots:
    void initTestCase()
    {
        // A 320 by 240 red PNG. Its name contains a space, so paths with spaces go through the
        // whole pipeline.
        red = QDir(files.path()).filePath(QStringLiteral("red picture.png"));
        // The image tool must exit with 0; any other exit code stops the test case before any row
        // runs.
        QCOMPARE(RunProgram(QStringLiteral(VIDORIA_IMAGE_TOOL_PATH),
                            {QStringLiteral("-size"), QStringLiteral("320x240"), QStringLiteral("xc:red"), red}),
                 0);
        // A 2.5 second tone for runs that are meant to finish quickly.
        tone = MakeAudio(files.path(), QStringLiteral("tone.mp3"), 2.5);
        // Long enough that a run is still under way when it is stopped.
        longTone = MakeAudio(files.path(), QStringLiteral("long tone.mp3"), 120.0, 22050, 1);
        // MakeAudio returns an empty path on failure, and either empty path stops the test case
        // here.
        QVERIFY(!tone.isEmpty() && !longTone.isEmpty());
        // A measured length of 2 seconds or less fails setup, so the 0.5 second tolerance used
        // later cannot pass an output that is nearly empty.
        toneSeconds = ProbeDuration(tone);
        QVERIFY(toneSeconds > 2);
    }

    void init()
    {
        // A fresh isolated settings store is made, good tool paths are written into it, and only
        // then are they read into the program's globals. Reading before writing would load
        // whatever the store held before.
        settings = std::make_unique<IsolatedSettings>();
        settings->writeGoodTools();
        QVERIFY(ReadStartupSettings());
        // Seeds the clipboard so every test can tell whether Create copied the output path.
        QGuiApplication::clipboard()->setText(kBefore);
    }

    void cleanup()
    {
        // The settings go first, before the size global is put back for the next test.
        settings.reset();
        // makesTheVideo changes this global through key presses, and it outlives the window, so
        // later tests would otherwise start at another size.
        g_nTargetVideoSize = 2;
    }

    void makesTheVideo_data()
    {
        // Each row pairs a key with the size index it must select. For example Key_4 gives index 3
        // and Key_2 gives index 1, so the index is one less than the digit on the key.
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("sizeKey");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<bool>("withPicture");
        QTest::newRow("WebM at 240p") << "webm" << int(Qt::Key_4) << 3 << true;
        QTest::newRow("MPEG-1 at 360p") << "mpg" << int(Qt::Key_3) << 2 << true;
        // Upper-case MPG is not "webm", so this row expects the MPEG-1 codecs. It shows that the
        // extension is matched without regard to case.
        QTest::newRow("MPEG-1 in capitals at 480p") << "MPG" << int(Qt::Key_2) << 1 << true;
        // No picture: the plain canvas of the size in force.
        QTest::newRow("WebM of the blank canvas") << "webm" << int(Qt::Key_4) << 3 << false;
    }
    void makesTheVideo()
    {
        QFETCH(QString, extension);
        QFETCH(int, sizeKey);
        QFETCH(int, sizeIndex);
        QFETCH(bool, withPicture);
        QTemporaryDir out;
        // The output name contains a space, which must survive into the encoder and back out to
        // the clipboard.
        const QString output = out.filePath(QStringLiteral("My Vidoreel.") + extension);
        // Records every message box shown. An empty list later proves that none appeared.
        MessageCatcher messages;
        CVidoriaDlg window;
        QVERIFY(setUp(window, withPicture ? red : QString(), tone));
        // The key goes to the window itself, not to a child control, and must change the global
        // size index at once.
        QTest::keyClick(&window, Qt::Key(sizeKey));
        QCOMPARE(g_nTargetVideoSize, sizeIndex);
        MainWindowProbe(window).PathEdit()->setText(output);
        // The dropped audio plays on until Create stops it.
        QVERIFY(item(window, IDC_PLAY)->isHidden());

        UserWatch user;
        QString clipboardAtCompletion;
        // Reads the clipboard while the completion dialog is up, which proves the path was copied
        // before the dialog appeared and not after it closed.
        user.whenCompletionShown = [&] { clipboardAtCompletion = ClipboardText(); };
        // Everything checked below is read as soon as PressCreate returns.
        PressCreate(window);

        // value(0) gives an empty message when the list is empty, so the failure text is safe to
        // build either way.
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.value(0).text));
        QCOMPARE(user.progressWindows, 1);
        QCOMPARE(user.percentTexts.constLast(), QStringLiteral("100 %"));
        QCOMPARE(user.completionDialogs, 1);
        QCOMPARE(clipboardAtCompletion, output);
        QCOMPARE(ClipboardText(), output);
        // After completion the Play button is back and Pause is hidden, so playback is no longer
        // running.
        QVERIFY(!item(window, IDC_PLAY)->isHidden() && item(window, IDC_PAUSE)->isHidden());
        // A path set straight into the edit counts as typed by hand, and a finished run leaves the
        // flag at 1.
        QCOMPARE(MainWindowProbe(window).PathTypedByHand(), 1);
        // No unfinished file may remain beside the finished video.
        QCOMPARE(partialFilesIn(out.path()), QStringList());

        const QJsonObject media = ProbeMedia(output);
        const QJsonObject video = streamOf(media, QStringLiteral("video"));
        // Only the exact lower-case "webm" row expects VP8 with Vorbis. Every other extension in
        // the table expects MPEG-1 video with MP2 audio.
        const bool webm = extension == QLatin1String("webm");
        QCOMPARE(video.value(QStringLiteral("codec_name")).toString(),
                 webm ? QStringLiteral("vp8") : QStringLiteral("mpeg1video"));
        QCOMPARE(streamOf(media, QStringLiteral("audio")).value(QStringLiteral("codec_name")).toString(),
                 webm ? QStringLiteral("vorbis") : QStringLiteral("mp2"));
        // The expected frame size comes from the same preset table that the size key selected,
        // indexed by sizeIndex.
        QCOMPARE(video.value(QStringLiteral("width")).toInt(), g_VideoSizePresets[sizeIndex].width);
        QCOMPARE(video.value(QStringLiteral("height")).toInt(), g_VideoSizePresets[sizeIndex].height);
        const double seconds =
            media.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble();
        // With a measured tone of 2.5 s, any duration from 2.0 to 3.0 s passes.
        QVERIFY2(qAbs(seconds - toneSeconds) <= 0.5, qPrintable(QString::number(seconds)));

        const QColor centre = firstFrameCentre(output, out.path());
        // A red picture must give a strongly red centre. The blank canvas must give a centre close
        // to black.
        if (withPicture)
            QVERIFY2(centre.red() > 200 && centre.green() < 60 && centre.blue() < 60, qPrintable(centre.name()));
        else
            QVERIFY2(centre.red() < 30 && centre.green() < 30 && centre.blue() < 30, qPrintable(centre.name()));
    }

    void cancelledRunLeavesNothing_data()
    {
        QTest::addColumn<bool>("older"); // a file of that name stood there, which the user agreed to replace
        QTest::newRow("a new name") << false;
        QTest::newRow("an older file the user agreed to replace") << true;
    }
    void cancelledRunLeavesNothing()
    {
        QFETCH(bool, older);
        QTemporaryDir out;
        // An MPEG-1 output is used for both rows.
        const QString output = out.filePath(QStringLiteral("cancelled.mpg"));
        if (older)
            writeFile(output, kOlderVideo);
        // Answers Yes to any question, so the older-file row goes on to encode over a file the
        // user agreed to replace.
        MessageCatcher messages(IDYES);
        CVidoriaDlg window;
        // The long tone keeps the encoder busy long enough for the cancel to land mid-run.
        QVERIFY(setUp(window, red, longTone));
        MainWindowProbe(window).PathEdit()->setText(output);

        UserWatch user;
        // The folder that the process count is keyed on. The checks below require at most one
        // encoder at a time and none once the run has ended.
        user.encoderMark = out.path();
        user.cancelWhenUnderWay = true;
        PressCreate(window);

        // The only message allowed is the overwrite question, and only when a file already stood
        // at the path.
        QCOMPARE(countOf(messages.shown, QStringLiteral("Create Vidoreel...")), older ? 1 : 0);
        QCOMPARE(messages.shown.size(), older ? 1 : 0);
        // The progress window's last percent text shows the cancel.
        QCOMPARE(user.percentTexts.constLast(), QStringLiteral("*** Canceled ***"));
        QCOMPARE(user.mostEncoders, 1);
        QCOMPARE(CountProcessesMentioning(out.path()), 0);
        QCOMPARE(user.completionDialogs, 0);
        // A cancelled run leaves the clipboard as it was, with no completion dialog.
        QCOMPARE(ClipboardText(), kBefore);
        // Cancelling must leave the replaced file untouched, or leave no file at all when the name
        // was new.
        if (older)
            QCOMPARE(contentOf(output), kOlderVideo);
        else
            QVERIFY(!QFileInfo::exists(output));
        QCOMPARE(partialFilesIn(out.path()), QStringList());
        // After a cancel the typed-by-hand flag reads 0.
        QCOMPARE(MainWindowProbe(window).PathTypedByHand(), 0);
    }

    void refusedRequests_data()
    {
        // OUT stands for a folder that exists, LONGEST for a video in folders
        // in it so deep that its path is as long as a path can be, and
        // "dest\uFFFD" for a folder in OUT whose name has the Latin-1 byte
        // 0xe9 there.
        QTest::addColumn<QString>("path");
        // "audio" deletes the dropped audio file and "canvas" deletes the blank canvas image, both
        // after setup and before Create.
        QTest::addColumn<QString>("remove"); // "audio", "canvas" or nothing
        QTest::addColumn<int>("problem");
        QTest::newRow("mp4") << "OUT/Show.mp4"
                             << "" << CREATE_BAD_EXTENSION;
        QTest::newRow("no extension") << "OUT/Show"
                                      << "" << CREATE_BAD_EXTENSION;
        // Both the extension and the audio are wrong here, and the expected problem is the
        // extension. This fixes the order of the checks: extension first.
        QTest::newRow("extension first, audio after") << "OUT/Show.avi"
                                                      << "audio" << CREATE_BAD_EXTENSION;
        // An upper-case WEBM passes the extension check, so the missing folder is the problem that
        // gets reported.
        QTest::newRow("capitals pass, folder missing") << "OUT/gone/Show.WEBM"
                                                       << "" << CREATE_NO_FOLDER;
        QTest::newRow("no folder at all") << "Show.webm"
                                          << "" << CREATE_NO_FOLDER;
        // It exists beside the working folder, which is not where the user looks.
        QTest::newRow("folder relative to the working folder") << "sub/Show.webm"
                                                               << "" << CREATE_NO_FOLDER;
        QTest::newRow("blank canvas removed") << "OUT/Show.webm"
                                              << "canvas" << CREATE_NO_PICTURE;
        QTest::newRow("audio removed") << "OUT/Show.webm"
                                       << "audio" << CREATE_NO_AUDIO;
        // These ran the encoder for the whole song and failed at the rename.
        QTest::newRow("name of 257 bytes") << "OUT/" + QString(252, u'a') + ".webm"
                                           << "" << CREATE_NAME_TOO_LONG;
        // 126 é letters take two UTF-8 bytes each, 252 in all, and ".webm" adds 5: 257 bytes in
        // 131 characters.
        QTest::newRow("name of 257 bytes in 131 letters") << "OUT/" + QString(126, u'\u00e9') + ".webm"
                                                          << "" << CREATE_NAME_TOO_LONG;
        // The video's name fits; the hidden name it is written under first does not.
        QTest::newRow("path as long as a path can be") << "LONGEST"
                                                       << "" << CREATE_NAME_TOO_LONG;
        // It was said not to exist; it does, by a name the text cannot carry.
        QTest::newRow("folder name not UTF-8") << "OUT/dest\uFFFD/MyVidoreel.webm"
                                               << "" << CREATE_UNREADABLE_NAME;
    }
    void refusedRequests()
    {
        QFETCH(QString, path);
        QFETCH(QString, remove);
        QFETCH(int, problem);
        QTemporaryDir out;
        QTemporaryDir working;
        // "sub" exists only inside the working folder, so "sub/Show.webm" resolves to a real
        // folder relative to the process but not to one the user chose.
        QVERIFY(QDir(working.path()).mkdir(QStringLiteral("sub")));
        const QString startedIn = QDir::currentPath();
        QVERIFY(QDir::setCurrent(working.path()));
        // Puts the working folder back on every way out of the test, including a failed QVERIFY
        // that returns early.
        const auto back = qScopeGuard([&] { QDir::setCurrent(startedIn); });
        // The audio is copied into the test's own folder, so deleting it for the "audio" rows
        // never touches the shared tone.
        const QString audio = out.filePath(QStringLiteral("song.mp3"));
        QVERIFY(QFile::copy(tone, audio));
        // The folder name is built as raw bytes so the 0xe9 byte reaches mkdir unconverted.
        const QByteArray latin1Folder = QFile::encodeName(out.path()) + "/dest\xe9";
        QCOMPARE(::mkdir(latin1Folder.constData(), 0700), 0);
        // Not even the temporary folder can remove a name it cannot read.
        const auto removeLatin1 = qScopeGuard([&] { ::rmdir(latin1Folder.constData()); });
        // The limit is in bytes. The QCOMPARE below checks the final byte length, so a temp path
        // with multi-byte characters would be caught there.
        constexpr int kLongestPath = 4095; // bytes, without the terminating NUL
        QString deep = out.path();
        // Appends 200-character folders while there is still room for another one plus the final
        // name. The loop stops once deep reaches at least 3864 characters, and deep stays under
        // 4065.
        while (deep.size() + 201 + 30 < kLongestPath)
            deep += u'/' + QString(200, u'd');
        // The file name is sized so the total is exactly 4095. For example, with deep at 3900
        // characters, the name has 189 v's: 3900 + 1 + 189 + 5 = 4095. It always ends up between
        // 25 and 225 v's long.
        const QString longest = deep + u'/' + QString(int(kLongestPath - deep.size() - 6), u'v') + ".webm";
        QCOMPARE(QFile::encodeName(longest).size(), kLongestPath);
        // The deep folders are created only for the row that uses them.
        if (path == QLatin1String("LONGEST"))
            QVERIFY(QDir().mkpath(deep));

        MessageCatcher messages;
        CVidoriaDlg window;
        // No picture is dropped, so the road uses the blank canvas that the "canvas" rows delete.
        QVERIFY(setUp(window, QString(), audio));
        if (remove == QLatin1String("audio"))
            QVERIFY(QFile::remove(audio));
        if (remove == QLatin1String("canvas"))
            QVERIFY(QFile::remove(MainWindowProbe(window).Road().Picture().GetDisplayPicture()));
        // Only the LONGEST row uses the built path. Every other row has OUT replaced by the real
        // temporary folder.
        const QString text =
            path == QLatin1String("LONGEST") ? longest : QString(path).replace(QLatin1String("OUT"), out.path());
        MainWindowProbe(window).PathEdit()->setText(text);
        // Focus is moved to Create and the selection cleared, so any focus or selection found on
        // the edit afterwards can only come from the refusal.
        item(window, IDC_CREATE)->setFocus();
        MainWindowProbe(window).PathEdit()->deselect();

        UserWatch user;
        PressCreate(window);

        // Exactly one OK box captioned with the program name, whose text must equal what
        // CreateProblemMessage gives for the problem and the typed path.
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].caption, QStringLiteral("Vidoria"));
        QCOMPARE(messages.shown[0].style, MB_OK);
        QCOMPARE(messages.shown[0].text, CreateProblemMessage(problem, text));
        if (problem == CREATE_NAME_TOO_LONG || problem == CREATE_UNREADABLE_NAME)
            QVERIFY2(messages.shown[0].text.contains(text), qPrintable(messages.shown[0].text));
        // Path problems send focus back to the edit with its whole text selected. Missing audio or
        // picture leaves focus and selection alone.
        const bool focusSteps = problem == CREATE_BAD_EXTENSION || problem == CREATE_NO_FOLDER
            || problem == CREATE_NAME_TOO_LONG || problem == CREATE_UNREADABLE_NAME;
        QCOMPARE(window.focusWidget() == MainWindowProbe(window).PathEdit(), focusSteps);
        QCOMPARE(MainWindowProbe(window).PathEdit()->selectedText(), focusSteps ? text : QString());
        // A refused request never opens the progress window.
        QCOMPARE(user.progressWindows, 0);
        QCOMPARE(MainWindowProbe(window).PathTypedByHand(), 0);
        // Nothing, not even a hidden file, was written into the working folder or its "sub"
        // folder.
        QCOMPARE(QDir(working.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("sub")});
        QCOMPARE(QDir(working.filePath(QStringLiteral("sub")))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());

        // The driver's make takes the window's road to the same end: the
        // same message, and nothing run. Its canvases are its own to remove.
        if (remove == QLatin1String("canvas"))
            return;
        // The driver gets no picture and runs from the same working folder, so relative paths
        // resolve exactly as they did for the window.
        const QStringList printed = driveMake(QString(), audio, text, working.path());
        // The driver prints message boxes on one line, so the expected line carries the window's
        // text with each newline written as the two characters \n.
        const QString message = QStringLiteral("message: Vidoria | %1 | ok")
                                    .arg(QString(messages.shown[0].text).replace(u'\n', QStringLiteral("\\n")));
        QVERIFY2(printed.contains(message), qPrintable(printed.join(u'\n')));
        // The last line printed must be the refused result, and no progress line may appear, which
        // shows the encoder never started.
        QCOMPARE(printed.value(printed.size() - 1), QStringLiteral("result: refused"));
        QVERIFY2(!printed.join(u'\n').contains(QStringLiteral("progress:")), qPrintable(printed.join(u'\n')));
        QCOMPARE(QDir(working.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("sub")});
    }

    void pathTypedByHandFollowsItsTable_data()
    {
        QTest::addColumn<QString>("setUp");   // how the path came into the box
        QTest::addColumn<int>("existing");    // 0 no file there, 1 a file, 2 an empty file
        QTest::addColumn<int>("answer");      // to the overwrite question
        QTest::addColumn<QString>("outcome"); // what Create ends in; "" when it is not pressed
        QTest::addColumn<int>("asked");       // overwrite questions of Create
        QTest::addColumn<int>("flag");        // pathTypedByHand afterwards

        // A fresh window reports 1 before anything is done. Rows with an empty outcome never press
        // Create.
        QTest::newRow("construction") << "none" << 0 << 0 << "" << 0 << 1;
        QTest::newRow("typed") << "typed" << 0 << 0 << "" << 0 << 1;
        QTest::newRow("Save As confirmed") << "save as" << 0 << 0 << "" << 0 << 0;
        QTest::newRow("Save As cancelled after one confirmed") << "save as, cancelled" << 0 << 0 << "" << 0 << 0;
        // Keystrokes after Save As set the flag back to 1, even when they leave the text
        // unchanged.
        QTest::newRow("typed after Save As") << "save as, typed" << 0 << 0 << "" << 0 << 1;
        QTest::newRow("answer No") << "typed" << 1 << IDNO << "stopped" << 1 << 1;
        // The next Create with the text as it is does not ask again.
        QTest::newRow("answer Yes, then a later check fails") << "typed" << 1 << IDYES << "audio gone" << 1 << 0;
        QTest::newRow("Save As of a file there asks in its dialog only") << "save as" << 1 << 0 << "done" << 0 << 1;
        QTest::newRow("an empty file is not asked about") << "typed" << 2 << 0 << "done" << 0 << 1;
        QTest::newRow("done") << "typed" << 0 << 0 << "done" << 0 << 1;
        QTest::newRow("done over a file there") << "typed" << 1 << IDYES << "done" << 1 << 1;
        QTest::newRow("cancelled") << "typed" << 0 << 0 << "canceled" << 0 << 0;
        QTest::newRow("permission denied") << "typed" << 0 << 0 << "denied" << 0 << 1;
        QTest::newRow("failed") << "typed" << 0 << 0 << "failed" << 0 << 1;
        // A missing folder is refused without a question, and afterwards the flag reads 0.
        QTest::newRow("no folder") << "typed" << 0 << 0 << "no folder" << 0 << 0;
    }
    void pathTypedByHandFollowsItsTable()
    {
        QFETCH(QString, setUp);
        QFETCH(int, existing);
        QFETCH(int, answer);
        QFETCH(QString, outcome);
        QFETCH(int, asked);
        QFETCH(int, flag);
        QTemporaryDir out;
        QString output = out.filePath(QStringLiteral("clip.mpg"));
        // Points the output into "gone", which is never created.
        if (outcome == QLatin1String("no folder"))
            output = out.filePath(QStringLiteral("gone/clip.mpg"));
        if (outcome == QLatin1String("denied")) {
            // Root ignores folder permissions, so sysfs is used instead. If the probe can create
            // the file there, or fails for any reason other than opening, the row is skipped.
            if (::geteuid() == 0) {
                // Permissions do not stop root; sysfs refuses even root a new file.
                output = QStringLiteral("/sys/vidoria-create-test.mpg");
                QFile probe(output);
                if (probe.open(QIODevice::WriteOnly) || probe.error() != QFileDevice::OpenError)
                    QSKIP("no folder here refuses root a new file");
            } else {
                // Read and search only, so the user cannot create a new file in the folder.
                QFile::setPermissions(out.path(), QFile::ReadOwner | QFile::ExeOwner);
            }
        }
        // Restores owner write on every exit, so the temporary folder can delete what it holds.
        const auto unlock = qScopeGuard(
            [&] { QFile::setPermissions(out.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        // An existing value of 1 writes the older video and 2 writes an empty file. Only a
        // non-empty file is asked about.
        if (existing)
            writeFile(output, existing == 1 ? kOlderVideo : QByteArray());
        if (outcome == QLatin1String("failed"))
            g_strEncoderPath = WriteScript(out.path(), QStringLiteral("encoder"), "echo error; exit 1");
        const QString audio = out.filePath(QStringLiteral("song.mp3"));
        // The cancelled row needs the long tone so the run is still going when the cancel fires.
        QVERIFY(QFile::copy(outcome == QLatin1String("canceled") ? longTone : tone, audio));

        // The answer is given to every question. Rows that expect no question pass 0.
        MessageCatcher messages(answer);
        CVidoriaDlg window;
        // this-> is needed because the local QString named setUp hides the member function.
        QVERIFY(this->setUp(window, red, audio));
        UserWatch user;
        user.cancelWhenUnderWay = outcome == QLatin1String("canceled");
        if (setUp == QLatin1String("typed")) {
            MainWindowProbe(window).PathEdit()->setText(output);
        } else if (setUp.startsWith(QLatin1String("save as"))) {
            user.saveAsChoice = output;
            // The choice is made inside the Save As dialog. Its own replace question is counted
            // apart from the overwrite questions of Create.
            QTest::mouseClick(item(window, IDC_SAVE_AS), Qt::LeftButton);
            QCOMPARE(MainWindowProbe(window).PathEdit()->text(), output);
            QCOMPARE(user.replaceQuestions, existing == 1 ? 1 : 0);
            if (setUp.endsWith(QLatin1String("cancelled"))) {
                user.saveAsChoice.clear();
                // The second dialog is cancelled, which must keep the first choice and its flag of
                // 0.
                QTest::mouseClick(item(window, IDC_SAVE_AS), Qt::LeftButton);
                QCOMPARE(user.saveDialogs.size(), 2);
                QCOMPARE(MainWindowProbe(window).PathEdit()->text(), output);
            } else if (setUp.endsWith(QLatin1String("typed"))) {
                MainWindowProbe(window).PathEdit()->setFocus();
                // End, X and Backspace type a character and remove it again, so the text ends as
                // it began but was edited by hand.
                QTest::keyClick(MainWindowProbe(window).PathEdit(), Qt::Key_End);
                QTest::keyClick(MainWindowProbe(window).PathEdit(), Qt::Key_X);
                QTest::keyClick(MainWindowProbe(window).PathEdit(), Qt::Key_Backspace);
                QCOMPARE(MainWindowProbe(window).PathEdit()->text(), output);
            }
        }
        // The audio is removed after the overwrite question can be answered, so a check that comes
        // later in Create is the one that fails.
        if (outcome == QLatin1String("audio gone"))
            QVERIFY(QFile::remove(audio));
        if (!outcome.isEmpty())
            PressCreate(window);

        QCOMPARE(countOf(messages.shown, QStringLiteral("Create Vidoreel...")), asked);
        QCOMPARE(MainWindowProbe(window).PathTypedByHand(), flag);
        // Only a finished run shows the completion dialog. Every other outcome must leave an
        // existing file exactly as it was.
        QCOMPARE(user.completionDialogs, outcome == QLatin1String("done") ? 1 : 0);
        if (outcome == QLatin1String("done")) {
            QCOMPARE(streamOf(ProbeMedia(output), QStringLiteral("video")).value(QStringLiteral("codec_name")),
                     QStringLiteral("mpeg1video"));
        } else if (existing) {
            QCOMPARE(contentOf(output), existing == 1 ? kOlderVideo : QByteArray());
        }
        if (outcome == QLatin1String("denied")) {
            QCOMPARE(messages.shown.size(), 1);
            // A denied write shows the fixed permission message, and nothing else.
            QCOMPARE(messages.shown[0].text, QString::fromLatin1(kOutputPermissionDeniedMessage));
        }
        if (outcome == QLatin1String("failed")) {
            // The failing encoder makes the progress window report the failure, and the clipboard
            // keeps its earlier text.
            QCOMPARE(messages.shown.size(), 1); // the progress window's
            QVERIFY(messages.shown[0].text.contains(QStringLiteral("The video was not made.")));
            QCOMPARE(ClipboardText(), kBefore);
        }
    }

    void saveAsOpensWhereThePathPoints_data()
    {
        QTest::addColumn<QString>("text"); // OUT stands for a folder that exists
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("first"); // the filter in force
        QTest::addColumn<QString>("suffix");
        const QString webm = QStringLiteral("WebM Files (webm) (*.webm)");
        const QString mpeg = QStringLiteral("MPEG-1 Facebook Compatible (mpg) (*.mpg)");
        // With a folder in the text, the dialog opens there with the name stripped of its
        // extension, and the filter matching that extension comes first. An unknown or missing
        // extension falls back to WebM.
        QTest::newRow("mpg") << "OUT/trip.mpg"
                             << "OUT"
                             << "trip" << mpeg << "mpg";
        QTest::newRow("no extension") << "OUT/trip"
                                      << "OUT"
                                      << "trip" << webm << "webm";
        QTest::newRow("WEBM") << "OUT/trip.WEBM"
                              << "OUT"
                              << "trip" << webm << "webm";
        QTest::newRow("mp4") << "OUT/trip.mp4"
                             << "OUT"
                             << "trip" << webm << "webm";
        // No folder in the text: the dialog opens at home, not wherever the program started.
        QTest::newRow("no folder") << "Show.webm"
                                   << "HOME"
                                   << "Show.webm" << webm << "webm";
        QTest::newRow("empty") << ""
                               << "HOME"
                               << "" << webm << "webm";
    }
    void saveAsOpensWhereThePathPoints()
    {
        QFETCH(QString, text);
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        QFETCH(QString, first);
        QFETCH(QString, suffix);
        QTemporaryDir out;
        MessageCatcher messages;
        CVidoriaDlg window;
        QVERIFY(MainWindowOnScreen(window));
        const QString typed = QString(text).replace(QLatin1String("OUT"), out.path());
        MainWindowProbe(window).PathEdit()->setText(typed);
        // The dialog is cancelled, so afterwards only what the dialog was shown is checked.
        UserWatch user; // cancels the dialog
        QTest::mouseClick(item(window, IDC_SAVE_AS), Qt::LeftButton);

        QCOMPARE(user.saveDialogs.size(), 1);
        const SaveDialogSeen &seen = user.saveDialogs[0];
        // The HOME rows compare against the user's home folder. The other rows compare against the
        // temporary folder.
        QCOMPARE(seen.folder, folder == QLatin1String("HOME") ? QDir::homePath() : out.path());
        QCOMPARE(seen.fileName, fileName);
        QCOMPARE(seen.nameFilters.size(), 2);
        QCOMPARE(seen.nameFilters[0], first);
        QCOMPARE(seen.defaultSuffix, suffix);
        // Cancelling leaves both the text and the typed-by-hand flag as they were.
        QCOMPARE(MainWindowProbe(window).PathEdit()->text(), typed);
        QCOMPARE(MainWindowProbe(window).PathTypedByHand(), 1);
        QVERIFY(messages.shown.isEmpty());
    }

    void saveAsNamesTheFileForTheTypeInForce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filter"); // the type picked in the dialog, "" for the first
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        // Unless the typed name has its own extension, the chosen file name gets the extension of
        // the filter in force.
        QTest::newRow("first type") << "OUT/a.webm"
                                    << ""
                                    << "clip"
                                    << "OUT/clip.webm";
        QTest::newRow("MPEG-1 picked") << "OUT/a.webm"
                                       << "MPEG-1"
                                       << "clip"
                                       << "OUT/clip.mpg";
        QTest::newRow("WebM picked over mpg") << "OUT/a.mpg"
                                              << "WebM"
                                              << "clip"
                                              << "OUT/clip.webm";
        QTest::newRow("extension typed") << "OUT/a.webm"
                                         << ""
                                         << "clip.mpg"
                                         << "OUT/clip.mpg";
    }
    void saveAsNamesTheFileForTheTypeInForce()
    {
        QFETCH(QString, text);
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QTemporaryDir out;
        MessageCatcher messages;
        CVidoriaDlg window;
        QVERIFY(MainWindowOnScreen(window));
        MainWindowProbe(window).PathEdit()->setText(QString(text).replace(QLatin1String("OUT"), out.path()));
        UserWatch user;
        user.saveAsChoice = typed;
        user.saveAsFilter = filter;
        QTest::mouseClick(item(window, IDC_SAVE_AS), Qt::LeftButton);
        // A name chosen in Save As clears the typed-by-hand flag.
        QCOMPARE(MainWindowProbe(window).PathEdit()->text(), QString(chosen).replace(QLatin1String("OUT"), out.path()));
        QCOMPARE(MainWindowProbe(window).PathTypedByHand(), 0);
    }

    void badOutputsLoseNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("result");    // BUILD_ result, seen from what is left
        QTest::addColumn<QString>("words"); // in the one message after the question, if any
        // The folder is removed when the progress window appears, which is after every check made
        // before the run.
        QTest::newRow("folder vanished after the check")
            << "vanished" << int(BUILD_FAILED) << "could not be made in its folder";
        QTest::newRow("full disk") << "full" << int(BUILD_FAILED) << "The video was not made.";
        QTest::newRow("read-only folder")
            << "read-only" << int(BUILD_PERMISSION_DENIED) << QString::fromLatin1(kOutputPermissionDeniedMessage);
        QTest::newRow("an existing folder") << "folder" << int(BUILD_FAILED) << "names a folder";
        // The name is replaced, as agreed; the file it pointed at is not written.
        QTest::newRow("a link to a file not chosen") << "link" << int(BUILD_DONE) << "";
        QTest::newRow("a link to the source picture") << "picture" << int(BUILD_DONE) << "";
        QTest::newRow("the audio file") << "audio" << int(BUILD_FAILED) << "is the audio file";
    }
    void badOutputsLoseNothing()
    {
        QFETCH(QString, kind);
        QFETCH(int, result);
        QFETCH(QString, words);
        QTemporaryDir out;
        // All sources and the unrelated file live in the test folder, so links can point at them.
        // Their bytes are saved first so any write through a link would show.
        const QString audio = out.filePath(QStringLiteral("song.mp3"));
        const QString picture = out.filePath(QStringLiteral("photo.png"));
        const QString other = out.filePath(QStringLiteral("notes.txt"));
        QVERIFY(QFile::copy(tone, audio) && QFile::copy(red, picture));
        writeFile(other, "the user's notes");
        const QByteArray audioBefore = contentOf(audio);
        const QByteArray pictureBefore = contentOf(picture);
        // Every bad output is placed in this folder, which some rows replace with /sys or a
        // mounted tmpfs.
        QString folder = out.filePath(QStringLiteral("videos"));
        QVERIFY(QDir().mkpath(folder));
        QString output = QDir(folder).filePath(QStringLiteral("clip.mpg"));
        QString unmountPath;
        // Permissions are restored only for folders inside the test folder, never for /sys. The
        // small tmpfs is unmounted if one was mounted.
        const auto cleanUp = qScopeGuard([&] {
            if (folder.startsWith(out.path()))
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            if (!unmountPath.isEmpty())
                RunProgram(QStandardPaths::findExecutable(QStringLiteral("umount")), {unmountPath});
        });

        UserWatch user;
        if (kind == QLatin1String("vanished")) {
            user.whenProgressShown = [&] { QDir(folder).removeRecursively(); };
        } else if (kind == QLatin1String("full")) {
            if (!MountsAllowedHere(__FILE__, __LINE__))
                return;
            const QString mount = QStandardPaths::findExecutable(QStringLiteral("mount"));
            // A 16 KiB tmpfs is mounted over the folder, too small for the video. An older file is
            // written inside it, so the question is asked and that file must survive the failure.
            if (mount.isEmpty()
                || RunProgram(mount,
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=16k"), QStringLiteral("tmpfs"), folder})
                    != 0)
                QSKIP("mounting a small tmpfs is not permitted here");
            unmountPath = folder;
            writeFile(output, kOlderVideo);
        } else if (kind == QLatin1String("read-only")) {
            if (::geteuid() == 0) {
                // Permissions do not stop root; sysfs refuses even root a new file.
                folder = QStringLiteral("/sys");
                output = QStringLiteral("/sys/vidoria-create-test.mpg");
            } else {
                // Read and search only, so the output cannot be created in the folder.
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            }
        } else if (kind == QLatin1String("folder")) {
            // A directory takes the output's name, with a file inside it that must be kept.
            QVERIFY(QDir(folder).mkdir(QStringLiteral("clip.mpg")));
            writeFile(QDir(output).filePath(QStringLiteral("inside.txt")), "kept");
        } else if (kind == QLatin1String("link")) {
            // The output name is a symbolic link to an unrelated file. The video must replace the
            // link and leave the file it points at unwritten.
            QVERIFY(QFile::link(other, output));
        } else if (kind == QLatin1String("picture")) {
            QVERIFY(QFile::link(picture, output));
        } else if (kind == QLatin1String("audio")) {
            // Linking the output to the audio makes the output and the input the same file.
            QVERIFY(QFile::link(audio, output));
        }

        // Yes is answered to the overwrite question, so each row goes on to the run.
        MessageCatcher messages(IDYES);
        CVidoriaDlg window;
        QVERIFY(setUp(window, picture, audio));
        MainWindowProbe(window).PathEdit()->setText(output);
        PressCreate(window);

        QList<ShownMessage> after = messages.shown;
        // The overwrite question, when asked, is always the first message. It is removed so that
        // only the messages of the run remain.
        const bool questioned = !after.isEmpty() && after[0].caption == QLatin1String("Create Vidoreel...");
        if (questioned)
            after.removeFirst();
        // Only the kinds that leave a file or a link at the output path are asked about. A
        // directory there is not asked about.
        QCOMPARE(questioned,
                 kind == QLatin1String("full") || kind == QLatin1String("link") || kind == QLatin1String("picture")
                     || kind == QLatin1String("audio"));
        // Rows with no expected words must end with no message. The others must end with exactly
        // one message containing those words.
        if (words.isEmpty()) {
            QVERIFY2(after.isEmpty(), qPrintable(after.value(0).text));
        } else {
            QCOMPARE(after.size(), 1);
            QVERIFY2(after[0].text.contains(words), qPrintable(after[0].text));
        }
        QCOMPARE(user.completionDialogs, result == BUILD_DONE ? 1 : 0);
        QCOMPARE(ClipboardText(), result == BUILD_DONE ? output : kBefore);
        // The path was set straight into the edit, and every row here ends with the flag at 1.
        QCOMPARE(MainWindowProbe(window).PathTypedByHand(), 1);
        // The audio, the picture and the unrelated file must all be byte for byte as they were.
        QCOMPARE(contentOf(audio), audioBefore);
        QCOMPARE(contentOf(picture), pictureBefore);
        QCOMPARE(contentOf(other), QByteArray("the user's notes"));
        // Skipped when the folder was removed during the run, and for /sys.
        if (QFileInfo(folder).isDir() && folder != QLatin1String("/sys"))
            QCOMPARE(partialFilesIn(folder), QStringList());
        if (kind == QLatin1String("full"))
            QCOMPARE(contentOf(output), kOlderVideo);
        if (kind == QLatin1String("folder"))
            QCOMPARE(contentOf(QDir(output).filePath(QStringLiteral("inside.txt"))), QByteArray("kept"));
        if (result == BUILD_DONE) {
            // After a finished run the link has been replaced by a real MPEG-1 file.
            QVERIFY(!QFileInfo(output).isSymLink());
            QCOMPARE(streamOf(ProbeMedia(output), QStringLiteral("video")).value(QStringLiteral("codec_name")),
                     QStringLiteral("mpeg1video"));
        }
    }

    void createPressedAgainDuringARun()
    {
        QTemporaryDir out;
        const QString output = out.filePath(QStringLiteral("once.webm"));
        MessageCatcher messages;
        CVidoriaDlg window;
        QVERIFY(setUp(window, red, longTone));
        MainWindowProbe(window).PathEdit()->setText(output);
        UserWatch user;
        user.encoderMark = out.path();
        // Starts at -1, so a hook that never ran fails the comparison below.
        int encodersAfter = -1;
        // Clicks that reach the button while its first request runs.
        user.whenUnderWay = [&] {
            PressCreate(window);
            PressCreate(window);
            // Waits 200 ms so that a second encoder, had one been started, would show up in the
            // count.
            QTest::qWait(200);
            encodersAfter = CountProcessesMentioning(out.path());
        };
        user.cancelWhenUnderWay = true;
        PressCreate(window);
        // The two extra presses start nothing: exactly one encoder and one progress window, and
        // the run is then cancelled as usual.
        QCOMPARE(encodersAfter, 1);
        QCOMPARE(user.progressWindows, 1);
        QCOMPARE(user.mostEncoders, 1);
        QCOMPARE(user.percentTexts.constLast(), QStringLiteral("*** Canceled ***"));
        QCOMPARE(CountProcessesMentioning(out.path()), 0);
        QVERIFY(messages.shown.isEmpty());
    }

    void closedWhileCreateRuns_data()
    {
        QTest::addColumn<bool>("duringTheRun"); // else while the completion dialog shows
        QTest::newRow("while the encoder runs") << true;
        QTest::newRow("while the completion dialog shows") << false;
    }
    void closedWhileCreateRuns()
    {
        QFETCH(bool, duringTheRun);
        QTemporaryDir out;
        // An MPEG-1 output is used for both rows.
        const QString output = out.filePath(QStringLiteral("closed.mpg"));
        MessageCatcher messages;
        CVidoriaDlg window;
        // The long tone keeps the encoder running while the window closes. The short tone lets the
        // run finish so the completion dialog appears.
        QVERIFY(setUp(window, red, duringTheRun ? longTone : tone));
        MainWindowProbe(window).PathEdit()->setText(output);
        UserWatch user;
        user.encoderMark = out.path();
        if (duringTheRun)
            user.whenUnderWay = [&] { window.close(); };
        else
            user.whenCompletionShown = [&] { window.close(); };
        // Create is queued to run once exec() has started its event loop, so closing the window
        // ends that loop.
        QTimer::singleShot(0, &window, [&] { PressCreate(window); });
        // Closing the window makes exec() return IDCANCEL.
        QCOMPARE(window.exec(), int(IDCANCEL));

        QVERIFY(!window.isVisible());
        // No encoder may outlive the closed window, and no unfinished file may remain.
        QCOMPARE(CountProcessesMentioning(out.path()), 0);
        QCOMPARE(partialFilesIn(out.path()), QStringList());
        QCOMPARE(user.completionDialogs, duringTheRun ? 0 : 1);
        // The video exists only when the run had finished before the window was closed.
        QCOMPARE(QFileInfo::exists(output), !duringTheRun);
        QVERIFY(messages.shown.isEmpty());
    }

    void endedBySignalDuringARunLeavesNoHalfVideo()
    {
        // The session ending: the road the window takes, in the driver.
        QTemporaryDir temp;
        QTemporaryDir out;
        QProcess drive;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // TMPDIR points the driver's temporary files into a folder the test owns and later
        // deletes.
        environment.insert(QStringLiteral("TMPDIR"), temp.path());
        drive.setProcessEnvironment(environment);
        // Standard error is merged into the output, so progress lines are found whichever channel
        // they are written on.
        drive.setProcessChannelMode(QProcess::MergedChannels);
        drive.start(qEnvironmentVariable("VIDORIA_DRIVE"),
                    {QStringLiteral("make"), red, longTone, QStringLiteral("3"), out.filePath("video.webm")});
        QVERIFY(drive.waitForStarted());
        // Matches a progress line with a percent of 1 or more, for example "progress: 7 %", but
        // not "progress: 0 %" or "progress: 05 %".
        static const QRegularExpression underWay(QStringLiteral("^progress: [1-9]\\d* %$"),
                                                 QRegularExpression::MultilineOption);
        QByteArray printed;
        // Each retry appends the newly read bytes to printed, so a line split across two reads
        // still matches. The wait gives up after 60 seconds.
        QTRY_VERIFY2_WITH_TIMEOUT(underWay.match(QString::fromUtf8(printed += drive.readAll())).hasMatch(),
                                  printed.constData(), 60000);
        // Mid-run, exactly one unfinished file stands in the output folder.
        QCOMPARE(partialFilesIn(out.path()).size(), 1);
        // SIGTERM is sent to the driver itself, not to the encoder.
        QCOMPARE(::kill(pid_t(drive.processId()), SIGTERM), 0);
        QVERIFY(drive.waitForFinished(30000));
        // The encoder must be gone within 10 seconds of the driver ending.
        QTRY_COMPARE_WITH_TIMEOUT(CountProcessesMentioning(out.path()), 0, 10000);
        // The output folder must be completely empty: no unfinished file and no video.
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCreateRoad)
#include "tst_createroad.moc"

#include "core/appsettings.h"
#include "platform/desktoplaunch.h"
#include "platform/messagebox.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"
#include "tests/support/testsupport.h"
#include "ui/completiondialogsize.h"
#include "ui/cvidoriavidoreelcompletedlg.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QPushButton *button(QWidget *dialog, int id)
{
    return qobject_cast<QPushButton *>(GetDlgItem(dialog, id));
}

QGroupBox *playerKeys(QWidget *dialog)
{
    return dialog->findChild<QGroupBox *>();
}

// Where a control's rectangle leaves the client area, or its text does not
// fit its rectangle; empty when all is whole.
QString cutControls(QWidget *dialog, bool withPlayerKeys)
{
    QStringList cut;
    const QRect client = dialog->rect();
    const int keysTop = playerKeys(dialog)->geometry().top();
    for (QWidget *control : DialogChildControls(dialog)) {
        const QRect at = control->geometry();
        if (!withPlayerKeys && at.top() >= keysTop)
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(control)) {
            // Wider than the room, a line wraps into one more than the height holds.
            const QFontMetrics metrics(label->font());
            const QStringList lines = label->text().split(QLatin1Char('\n'));
            for (const QString &line : lines) {
                if (metrics.horizontalAdvance(line) > label->contentsRect().width())
                    cut.append(QStringLiteral("\"%1\" wider than %2").arg(line).arg(label->contentsRect().width()));
            }
            if (lines.size() * metrics.height() > label->contentsRect().height())
                cut.append(QStringLiteral("\"%1\" taller than %2").arg(lines.front()).arg(at.height()));
            text = lines.front();
        } else if (auto *group = qobject_cast<QGroupBox *>(control)) {
            text = group->title();
            if (QFontMetrics(group->font()).horizontalAdvance(text) > at.width())
                cut.append(QStringLiteral("\"%1\" wider than its frame").arg(text));
        } else if (auto *push = qobject_cast<QPushButton *>(control)) {
            text = push->text();
        }
        if (!client.contains(at))
            cut.append(QStringLiteral("\"%1\" at %2,%3 %4x%5 outside %6x%7")
                           .arg(text)
                           .arg(at.x())
                           .arg(at.y())
                           .arg(at.width())
                           .arg(at.height())
                           .arg(client.width())
                           .arg(client.height()));
    }
    return cut.join(QStringLiteral("; "));
}

// One start of the stand-in player: where its input and output lead, then
// its arguments, one a line.
struct PlayerRun
{
    QStringList streams;
    QString arguments;
};

} // namespace

// Stands for the desktop's file manager on the test's own session bus.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QList<QStringList> shownItems;
    QStringList startupIds;

public slots:
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        shownItems.append(uris);
        startupIds.append(startupId);
    }
};

class TestCompletionDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void opensAsTheTemplateSays();
    void clientSizeFollowsTheOuterSize_data();
    void clientSizeFollowsTheOuterSize();
    void everyControlIsWhole();
    void enterPressesUploadNow();
    void playerGetsExactlyThePath_data();
    void playerGetsExactlyThePath();
    void playerTwiceStartsTwoPlayersAndKeepsTheSize();
    void fileManagerShowsTheFileSelected();
    void withoutFileManagerTheFolderOpens();
    void playerRunsQuietly();
    void desktopThatCannotOpenSaysWhat_data();
    void desktopThatCannotOpenSaysWhat();
    void closeAndEscapeEndTheDialog();

private:
    QList<PlayerRun> playerRuns() const;

    QTemporaryDir work;
    QProcess bus;
    QList<QUrl> openedUrls;
    QString runsFolder;
    int runsFolders = 0;
};

void TestCompletionDialog::initTestCase()
{
    QVERIFY(work.isValid());
    // A private session bus, so the file manager the dialog asks is one the
    // test controls and no desktop's is disturbed.
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    while (!bus.canReadLine())
        QVERIFY(bus.waitForReadyRead(10000));
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.readLine().trimmed());
    QVERIFY(QDBusConnection::sessionBus().isConnected());

    // Stands for the player: writes where its input and output lead and its
    // arguments, one a line, to a file of its own per run, in one rename so
    // the test never reads half of it. It writes into the folder of the test
    // that started it, whenever it gets to it.
    g_strPlayerPath = WriteScript(work.path(), QStringLiteral("player"),
                                  "out=\"$PLAYER_RECORDS/$$\"\n"
                                  "streams=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
                                  "printf '%s\\n' \"$streams\" \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"");
}

void TestCompletionDialog::init()
{
    openedUrls.clear();
    SetDesktopUrlOpener([this](const QUrl &url) {
        openedUrls.append(url);
        return true;
    });
    // A folder of its own for each test (and each pass of one), so a player
    // an earlier test started and the loaded machine delayed writes where no
    // later test looks.
    runsFolder = work.filePath(QStringLiteral("runs/%1").arg(++runsFolders));
    QVERIFY(QDir().mkpath(runsFolder));
    qputenv("PLAYER_RECORDS", QFile::encodeName(runsFolder));
}

void TestCompletionDialog::cleanupTestCase()
{
    SetDesktopUrlOpener(nullptr);
    bus.kill();
    bus.waitForFinished();
}

QList<PlayerRun> TestCompletionDialog::playerRuns() const
{
    QList<PlayerRun> runs;
    for (const QString &name : QDir(runsFolder).entryList(QDir::Files)) {
        if (name.endsWith(QLatin1String(".tmp")))
            continue;
        QFile file(QDir(runsFolder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        PlayerRun run;
        for (int i = 0; i < 3; ++i)
            run.streams.append(QString::fromUtf8(file.readLine()).chopped(1));
        run.arguments = QString::fromUtf8(file.readAll());
        runs.append(run);
    }
    return runs;
}

void TestCompletionDialog::opensAsTheTemplateSays()
{
    CVidoriaVidoreelCompleteDlg dialog(work.filePath(QStringLiteral("video.webm")));
    QVERIFY(dialog.Create());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vidoreel Complete"));
    const QList<int> ids{IDC_UPLOAD_NOW, IDC_OPEN_WITH_PLAYER, IDC_LOCATE_FILE, IDCANCEL};
    const QStringList texts{QStringLiteral("Upload Now"), QStringLiteral("Open with Video Player"),
                            QStringLiteral("Locate File in File Manager"), QStringLiteral("Close")};
    for (int i = 0; i < ids.size(); ++i) {
        QPushButton *b = button(&dialog, ids[i]);
        QVERIFY(b);
        QCOMPARE(b->text(), texts[i]);
        QCOMPARE(b->isDefault(), ids[i] == IDC_UPLOAD_NOW);
    }
    QCOMPARE(QApplication::focusWidget(), button(&dialog, IDC_UPLOAD_NOW));
    const auto groups = dialog.findChildren<QGroupBox *>();
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.front()->title(), QStringLiteral("Video Player Controls"));
}

void TestCompletionDialog::clientSizeFollowsTheOuterSize_data()
{
    QTest::addColumn<QSize>("templateSize");
    QTest::addColumn<int>("keysTop");
    QTest::addColumn<int>("aboveKeysBottom");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("shortSize");
    QTest::addColumn<QSize>("tallSize");
    // The font and frame the outer sizes were chosen for: the short window
    // ends just above the player's keys, the tall one holds the template.
    QTest::newRow("as chosen") << QSize(294, 323) << 219 << 202 << QMargins(3, 26, 3, 3) << QSize(294, 219)
                               << QSize(294, 323);
    // A wider font: the width follows the template, the heights the frame.
    QTest::newRow("wider font") << QSize(343, 323) << 219 << 202 << QMargins(3, 26, 3, 3) << QSize(343, 219)
                                << QSize(343, 323);
    // A thinner frame would show the top of the keys at 248.
    QTest::newRow("thin frame") << QSize(343, 323) << 219 << 202 << QMargins(1, 20, 1, 1) << QSize(343, 219)
                                << QSize(343, 331);
    // A smaller font keeps the outer width and the tall height; the short
    // window still ends above the keys.
    QTest::newRow("smaller font") << QSize(250, 280) << 190 << 175 << QMargins(1, 20, 1, 1) << QSize(298, 190)
                                  << QSize(298, 331);
    // A taller font: the window grows to show every button and the template.
    QTest::newRow("taller font") << QSize(392, 398) << 270 << 248 << QMargins(3, 26, 3, 3) << QSize(392, 248)
                                 << QSize(392, 398);
    // Before the window manager has framed the window, its frame is unknown.
    QTest::newRow("no frame yet") << QSize(250, 280) << 190 << 175 << QMargins() << QSize(300, 190) << QSize(300, 352);
}

void TestCompletionDialog::clientSizeFollowsTheOuterSize()
{
    QFETCH(QSize, templateSize);
    QFETCH(int, keysTop);
    QFETCH(int, aboveKeysBottom);
    QFETCH(QMargins, frame);
    QFETCH(QSize, shortSize);
    QFETCH(QSize, tallSize);
    const CompletionDialogLayout layout{templateSize, QRect(10, keysTop, templateSize.width() - 20, 90),
                                        aboveKeysBottom};
    QCOMPARE(CompletionDialogClientSize(layout, frame, false), shortSize);
    QCOMPARE(CompletionDialogClientSize(layout, frame, true), tallSize);
}

void TestCompletionDialog::everyControlIsWhole()
{
    CVidoriaVidoreelCompleteDlg dialog(work.filePath(QStringLiteral("video.webm")));
    QVERIFY(dialog.Create());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString shortCut = cutControls(&dialog, false);
    QVERIFY2(shortCut.isEmpty(), qPrintable(shortCut));
    QVERIFY(playerKeys(&dialog)->geometry().top() >= dialog.height());

    QTest::mouseClick(button(&dialog, IDC_OPEN_WITH_PLAYER), Qt::LeftButton);
    const QString tallCut = cutControls(&dialog, true);
    QVERIFY2(tallCut.isEmpty(), qPrintable(tallCut));
}

void TestCompletionDialog::enterPressesUploadNow()
{
    CVidoriaVidoreelCompleteDlg dialog(work.filePath(QStringLiteral("video.webm")));
    QVERIFY(dialog.Create());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::mouseClick(button(&dialog, IDC_UPLOAD_NOW), Qt::LeftButton);
    const QUrl upload(QStringLiteral("https://www.youtube.com/upload"));
    QCOMPARE(openedUrls, (QList<QUrl>{upload, upload}));
    QVERIFY(dialog.isVisible());
    QVERIFY(playerRuns().isEmpty());
}

void TestCompletionDialog::playerGetsExactlyThePath_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("video.webm");
    QTest::newRow("blanks") << QStringLiteral("my  summer video.webm");
    QTest::newRow("quotes") << QStringLiteral("say \"hi\" it's.webm");
    // A bare name like this would reach the player as an option.
    QTest::newRow("leading dash") << QStringLiteral("-autoexit.webm");
    QTest::newRow("colon") << QStringLiteral("file:clip.webm");
    QTest::newRow("shell signs") << QStringLiteral("$(touch x) `y` ; & |.webm");
}

void TestCompletionDialog::playerGetsExactlyThePath()
{
    QFETCH(QString, name);
    const QString absolute = work.filePath(name);
    for (const QString &path : {absolute, name}) {
        init();
        // The bare name counts from the current folder, as the player would.
        const QString oldCurrent = QDir::currentPath();
        QDir::setCurrent(work.path());
        CVidoriaVidoreelCompleteDlg dialog(path);
        QVERIFY(dialog.Create());
        dialog.show();
        QTest::mouseClick(button(&dialog, IDC_OPEN_WITH_PLAYER), Qt::LeftButton);
        QDir::setCurrent(oldCurrent);
        QTRY_COMPARE(playerRuns().size(), 1);
        QCOMPARE(playerRuns().front().arguments,
                 QStringLiteral("-loop\n999\n-autoexit\n") + absolute + QLatin1Char('\n'));
        QVERIFY(openedUrls.isEmpty());
    }
    QVERIFY(!QFile::exists(work.filePath(QStringLiteral("x"))));
}

void TestCompletionDialog::playerTwiceStartsTwoPlayersAndKeepsTheSize()
{
    CVidoriaVidoreelCompleteDlg dialog(work.filePath(QStringLiteral("video.webm")));
    QVERIFY(dialog.Create());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QSize shortSize = dialog.size();
    QTest::mouseClick(button(&dialog, IDC_OPEN_WITH_PLAYER), Qt::LeftButton);
    const QSize tallSize = dialog.size();
    QCOMPARE(tallSize.width(), shortSize.width());
    QVERIFY(tallSize.height() > shortSize.height());
    QTest::mouseClick(button(&dialog, IDC_OPEN_WITH_PLAYER), Qt::LeftButton);
    QCOMPARE(dialog.size(), tallSize);
    QTRY_COMPARE(playerRuns().size(), 2);
    QVERIFY(dialog.isVisible());
}

void TestCompletionDialog::fileManagerShowsTheFileSelected()
{
    FakeFileManager fileManager;
    QDBusConnection connection = QDBusConnection::sessionBus();
    QVERIFY(connection.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                      QDBusConnection::ExportAllSlots));
    QVERIFY(connection.registerService(QStringLiteral("org.freedesktop.FileManager1")));

    const QString video = work.filePath(QStringLiteral("my video #1.webm"));
    {
        CVidoriaVidoreelCompleteDlg dialog(video);
        QVERIFY(dialog.Create());
        dialog.show();
        QTest::mouseClick(button(&dialog, IDC_LOCATE_FILE), Qt::LeftButton);
        QTRY_COMPARE(fileManager.shownItems.size(), 1);
        const QString uri = QStringLiteral("file://") + work.path() + QStringLiteral("/my%20video%20%231.webm");
        QCOMPARE(fileManager.shownItems.front(), QStringList{uri});
        QCOMPARE(fileManager.startupIds.front(), QString());
        QVERIFY(dialog.isVisible());
    }
    // The answer has come back by now; a file manager that answered opens no folder.
    QTest::qWait(100);
    QVERIFY(openedUrls.isEmpty());

    connection.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    connection.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
}

void TestCompletionDialog::withoutFileManagerTheFolderOpens()
{
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QStringLiteral("org.freedesktop.FileManager1")));
    const QString video = work.filePath(QStringLiteral("my video.webm"));
    CVidoriaVidoreelCompleteDlg dialog(video);
    QVERIFY(dialog.Create());
    dialog.show();
    QTest::mouseClick(button(&dialog, IDC_LOCATE_FILE), Qt::LeftButton);
    QTRY_COMPARE(openedUrls, QList<QUrl>{QUrl::fromLocalFile(work.path())});
    QVERIFY(dialog.isVisible());
}

void TestCompletionDialog::playerRunsQuietly()
{
    // The player's banner and status lines go nowhere, not into the terminal
    // the program was started from; it reads no key from there either.
    CVidoriaVidoreelCompleteDlg dialog(work.filePath(QStringLiteral("video.webm")));
    QVERIFY(dialog.Create());
    dialog.show();
    QTest::mouseClick(button(&dialog, IDC_OPEN_WITH_PLAYER), Qt::LeftButton);
    QTRY_COMPARE(playerRuns().size(), 1);
    const QString null = QProcess::nullDevice();
    QCOMPARE(playerRuns().front().streams, (QStringList{null, null, null}));
}

void TestCompletionDialog::desktopThatCannotOpenSaysWhat_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    const QString video = work.filePath(QStringLiteral("my video.webm"));
    QTest::newRow("upload page")
        << int(IDC_UPLOAD_NOW)
        << QStringLiteral("No web browser could be started to open:\n\n   https://www.youtube.com/upload\n\n"
                          "Please open it in your web browser by hand.");
    // The session bus has no file manager, and no program opens the folder.
    QTest::newRow("video in its folder")
        << int(IDC_LOCATE_FILE)
        << QStringLiteral("No file manager could be started to show:\n\n   %1\n\nPlease open its folder by hand.")
               .arg(video);
}

void TestCompletionDialog::desktopThatCannotOpenSaysWhat()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("The offscreen platform opens no address at all; the run on the X server tests this.");
    QFETCH(int, id);
    QFETCH(QString, text);
    const DesktopWithoutHandlers desktop;
    MessageCatcher catcher;
    CVidoriaVidoreelCompleteDlg dialog(work.filePath(QStringLiteral("my video.webm")));
    QVERIFY(dialog.Create());
    dialog.show();
    QTest::mouseClick(button(&dialog, id), Qt::LeftButton);
    QTRY_COMPARE(catcher.shown.size(), 1);
    QCOMPARE(catcher.shown.front().caption, QStringLiteral("Vidoria"));
    QCOMPARE(catcher.shown.front().text, text);
    QCOMPARE(catcher.shown.front().style, MB_OK | MB_ICONEXCLAMATION);
    QVERIFY(dialog.isVisible());
}

void TestCompletionDialog::closeAndEscapeEndTheDialog()
{
    for (const bool escape : {false, true}) {
        CVidoriaVidoreelCompleteDlg dialog(work.filePath(QStringLiteral("video.webm")));
        QVERIFY(dialog.Create());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy finished(&dialog, &QDialog::finished);
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(button(&dialog, IDCANCEL), Qt::LeftButton);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(openedUrls.isEmpty());
    }
}

QTEST_MAIN(TestCompletionDialog)
#include "tst_completiondialog.moc"

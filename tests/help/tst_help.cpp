// The help button of the real main window: each item of its menu chosen as a
// user chooses it, the pages handed to the desktop, the about box, and the
// user guide that ships beside the program.
#include "controls/cmydroptarget.h"
#include "core/appsettings.h"
#include "platform/desktoplaunch.h"
#include "platform/messagebox.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/testsupport.h"
#include "ui/aboutbox.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <functional>

namespace {

// Clicks the help button and, once its menu is up, hands the menu to choose.
void withHelpMenu(CVidoriaDlg &window, const std::function<void(QMenu *)> &choose)
{
    // The timer is set before the click because the click may not return until the menu closes.
    // After 100 ms the open popup is handed to choose; if none is up, nothing happens and the
    // test's later waits fail.
    QTimer::singleShot(100, [choose] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
            choose(menu);
    });
    QTest::mouseClick(GetDlgItem(&window, IDC_HELP), Qt::LeftButton);
}

QString readText(const QString &path)
{
    QFile file(path);
    // An empty string when the file cannot be read.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString titleOf(const QString &page)
{
    // The first <title> of the page; empty when there is none or the page cannot be read.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<title>([^<]*)</title>")).match(readText(page));
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

    std::unique_ptr<IsolatedSettings> settings;
    // Addresses handed to the desktop, recorded by the opener set in init in place of a real
    // launch.
    QList<QUrl> opened;

private slots:
    void cleanupTestCase() { SetDesktopUrlOpener(nullptr); }

    void init()
    {
        opened.clear();
        // The stub reports success, so no "cannot open" message should follow.
        SetDesktopUrlOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
        // Fresh settings for every test, started with working tool paths so the main window comes
        // up without a message.
        settings = std::make_unique<IsolatedSettings>();
        QVERIFY(settings->startWithGoodTools());
    }

    // Dropped after each test so the next starts from new settings.
    void cleanup() { settings.reset(); }

    void itemsOpenTheirPages_data()
    {
        // The item's accelerator letter in the menu.
        QTest::addColumn<int>("key");
        // A page of the guide beside the program, or a web address.
        QTest::addColumn<QString>("page");
        // Empty for a web address, which is compared whole; otherwise the page's expected <title>.
        QTest::addColumn<QString>("title");
        QTest::newRow("user guide") << int(Qt::Key_U) << QStringLiteral("index.html")
                                    << QStringLiteral("Vidoria User Guide");
        QTest::newRow("training videos") << int(Qt::Key_T) << QStringLiteral("make-a-video.html")
                                         << QStringLiteral("Making a video from a picture and a song");
        QTest::newRow("help desk") << int(Qt::Key_H) << QStringLiteral("getting-help.html")
                                   << QStringLiteral("Getting help with Vidoria");
        QTest::newRow("image tool") << int(Qt::Key_I) << QStringLiteral("https://imagemagick.org/") << QString();
        QTest::newRow("encoder") << int(Qt::Key_F) << QStringLiteral("https://ffmpeg.org/") << QString();
        QTest::newRow("player") << int(Qt::Key_P) << QStringLiteral("https://ffmpeg.org/ffplay.html") << QString();
    }
    void itemsOpenTheirPages()
    {
        QFETCH(int, key);
        QFETCH(QString, page);
        QFETCH(QString, title);
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(MainWindowOnScreen(window));
        withHelpMenu(window, [key](QMenu *menu) { QTest::keyClick(menu, Qt::Key(key)); });
        // The choice arrives through the timer, so the test waits for the call.
        QTRY_COMPARE(opened.size(), 1);
        const QUrl url = opened.front();
        if (title.isEmpty()) {
            QCOMPARE(url, QUrl(page));
        } else {
            // The guide that ships beside the program, readable without a network.
            QVERIFY2(url.isLocalFile(), qPrintable(url.toString()));
            // The page must lie in the user-guide folder next to the running test executable.
            QCOMPARE(QFileInfo(url.toLocalFile()).absolutePath(),
                     QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("user-guide")));
            QCOMPARE(url.fileName(), page);
            QCOMPARE(titleOf(url.toLocalFile()), title);
        }
        // 0 after a chosen item, while dismissedMenuOpensNothing expects 1 after Escape.
        QCOMPARE(MainWindowProbe(window).PopupClosed(), 0);
        QVERIFY(catcher.shown.isEmpty());
    }

    void pageTheDesktopCannotOpenIsNamed_data()
    {
        QTest::addColumn<int>("key");
        // The page as the message names it: the guide's by its path.
        QTest::addColumn<QString>("named");
        const QDir guide(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("user-guide")));
        QTest::newRow("user guide") << int(Qt::Key_U) << guide.filePath(QStringLiteral("index.html"));
        QTest::newRow("help desk") << int(Qt::Key_H) << guide.filePath(QStringLiteral("getting-help.html"));
        QTest::newRow("web site") << int(Qt::Key_F) << QStringLiteral("https://ffmpeg.org/");
    }
    void pageTheDesktopCannotOpenIsNamed()
    {
        // The offscreen platform opens no address, so there is nothing to fail.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("The offscreen platform opens no address at all; the run on the X server tests this.");
        QFETCH(int, key);
        QFETCH(QString, named);
        // With no desktop handler in place, the page cannot be opened and the message must appear.
        const DesktopWithoutHandlers desktop;
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(MainWindowOnScreen(window));
        withHelpMenu(window, [key](QMenu *menu) { QTest::keyClick(menu, Qt::Key(key)); });
        QTRY_COMPARE(catcher.shown.size(), 1);
        QCOMPARE(catcher.shown.front().caption, QStringLiteral("Vidoria"));
        // A guide page is named by its file path, a web page by its address.
        QCOMPARE(catcher.shown.front().text,
                 QStringLiteral("No web browser could be started to open:\n\n   ") + named
                     + QStringLiteral("\n\nPlease open it in your web browser by hand."));
        QCOMPARE(catcher.shown.front().style, MB_OK | MB_ICONEXCLAMATION);
        QCOMPARE(MainWindowProbe(window).PopupClosed(), 0);
    }

    void aboutBoxShowsTheProgramsVersion()
    {
        struct Shown
        {
            ShownMessage message;
            // Whether the window took drops at the moment the box was shown.
            int dropsTaken;
        };
        QList<Shown> shown;
        CVidoriaDlg window;
        // Answers every box with IDOK, as a user pressing OK would, and records the drop state at
        // that moment.
        SetMessageBoxPresenter([&](QWidget *, const QString &caption, const QString &text, UINT style) {
            shown.append({{caption, text, style}, MainWindowProbe(window).DropTarget().IsRegistered()});
            return IDOK;
        });
        QVERIFY(MainWindowOnScreen(window));
        // Chosen by a click on the item this time.
        withHelpMenu(window, [](QMenu *menu) {
            const QList<QAction *> items = menu->actions();
            const auto about = std::find_if(items.begin(), items.end(),
                                            [](QAction *a) { return a->text() == QLatin1String("&About Vidoria..."); });
            if (about != items.end())
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*about).center());
        });
        QTRY_COMPARE(shown.size(), 1);
        // Restored as soon as the box has come, before the checks below.
        SetMessageBoxPresenter(nullptr);
        QCOMPARE(shown[0].message.caption, QStringLiteral("Vidoria"));
        QCOMPARE(shown[0].message.text, QStringLiteral("Vidoria - Version 1.0.1.0"));
        QCOMPARE(shown[0].message.style, MB_OK);
        // No drop reaches the window behind the box; afterwards drops are taken again.
        QCOMPARE(shown[0].dropsTaken, 0);
        // Registered again once the box has closed.
        QCOMPARE(MainWindowProbe(window).DropTarget().IsRegistered(), 1);
        QCOMPARE(MainWindowProbe(window).PopupClosed(), 0);
        QVERIFY(opened.isEmpty());
    }

    void aboutTextWithoutAVersion_data()
    {
        QTest::addColumn<QString>("program");
        // VIDORIA_SETUP names a program built without a version block.
        QTest::newRow("a program without a version block") << qEnvironmentVariable("VIDORIA_SETUP");
        QTest::newRow("no file") << QStringLiteral("/nonexistent/vidoria");
    }
    void aboutTextWithoutAVersion()
    {
        QFETCH(QString, program);
        // The version part is simply empty; no other text takes its place.
        QCOMPARE(AboutBoxText(program), QStringLiteral("Vidoria - Version "));
    }

    void dismissedMenuOpensNothing()
    {
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(MainWindowOnScreen(window));
        QStringList items;
        withHelpMenu(window, [&items](QMenu *menu) {
            // Separators are recorded as "-" so the list shows where the menu is split.
            for (QAction *a : menu->actions())
                items.append(a->isSeparator() ? QStringLiteral("-") : a->text());
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        QCOMPARE(items,
                 (QStringList{
                     QStringLiteral("&User Guide"), QStringLiteral("&Training Videos"), QStringLiteral("&Help Desk"),
                     QStringLiteral("-"), QStringLiteral("&ImageMagick Web Site"), QStringLiteral("&FFmpeg Web Site"),
                     QStringLiteral("FF&play Web Site"), QStringLiteral("-"), QStringLiteral("&About Vidoria...")}));
        QCOMPARE(MainWindowProbe(window).PopupClosed(), 1);
        // Gives any late call to the opener time to arrive before the check that none came.
        QTest::qWait(50);
        QVERIFY(opened.isEmpty());
        QVERIFY(catcher.shown.isEmpty());
    }

    // Every page, link and picture of the guide as the build places it beside
    // the program.
    void guideBesideTheProgramIsWhole()
    {
        // The guide next to the program named by VIDORIA_PROGRAM, not next to the test.
        const QDir guide(
            QFileInfo(qEnvironmentVariable("VIDORIA_PROGRAM")).absoluteDir().filePath(QStringLiteral("user-guide")));
        const QStringList pages = guide.entryList({QStringLiteral("*.html")}, QDir::Files);
        QVERIFY(pages.contains(QStringLiteral("index.html")));
        // Every href or src value in double quotes.
        const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
        const QRegularExpression anchor(QStringLiteral("id=\"([^\"]*)\""));
        for (const QString &page : pages) {
            const QString text = readText(guide.filePath(page));
            QVERIFY2(!titleOf(guide.filePath(page)).isEmpty(), qPrintable(page));
            for (const QRegularExpressionMatch &m : reference.globalMatch(text)) {
                const QString target = m.captured(1);
                // Secure web and mail links are not checked.
                if (target.startsWith(QLatin1String("https://")) || target.startsWith(QLatin1String("mailto:")))
                    continue;
                // A plain http link fails the test.
                QVERIFY2(!target.startsWith(QLatin1String("http:")), qPrintable(page + ": " + target));
                // "a.html#top" gives file "a.html" and id "top"; "#top" gives an empty file, which
                // stands for the same page.
                const QString file = target.section(u'#', 0, 0);
                const QString id = target.section(u'#', 1);
                const QString path = guide.filePath(file.isEmpty() ? page : file);
                QVERIFY2(QFileInfo(path).isFile(), qPrintable(page + ": " + target));
                if (file.endsWith(QLatin1String(".png")))
                    QVERIFY2(!QImage(path).isNull(), qPrintable(page + ": " + target));
                if (!id.isEmpty()) {
                    QStringList ids;
                    // The ids are collected from the target page, which for "#id" is the page
                    // itself.
                    for (const QRegularExpressionMatch &a : anchor.globalMatch(readText(path)))
                        ids.append(a.captured(1));
                    QVERIFY2(ids.contains(id), qPrintable(page + ": " + target));
                }
            }
        }
    }
};

// A full application, which the main window needs.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"

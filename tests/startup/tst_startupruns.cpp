// The image tool's start-up runs (the four canvases and the font list) are
// started before the main window is built and collected at the window's own
// steps: what the user is told, and in which order, must not change.
#include "core/appsettings.h"
#include "core/fontlist.h"
#include "core/mediatables.h"
#include "core/picture/blankcanvases.h"
#include "core/toolsizes.h"
#include "platform/messagebox.h"
#include "tests/support/testsupport.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct StartUp
{
    int result = -1;
    QStringList messages;
};

// Starts the main window as the program does, with its runs started ahead
// when ahead is true, else at the window's steps; ends it as the program does.
StartUp startMainWindow(bool ahead)
{
    StartUp seen;
    MessageCatcher catcher;
    for (VideoSizePreset &preset : g_VideoSizePresets)
        preset.canvasPath.clear();
    g_FontNames.clear();
    if (ahead) {
        StartBlankCanvases();
        StartFontList();
    }
    {
        CVidoriaDlg window;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, &window, [&window] {
            if (window.isVisible() && !g_FontNames.isEmpty())
                window.close();
        });
        closer.start(20);
        seen.result = window.DoModal();
    }
    EndStartedFontList();
    // The working files' names differ by their time stamps alone.
    static const QRegularExpression stamp(QStringLiteral("_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_\\d{3}\\."));
    for (const ShownMessage &message : std::as_const(catcher.shown))
        seen.messages.append(QString(message.text).replace(stamp, QStringLiteral("_STAMP.")));
    return seen;
}

} // namespace

class TestStartupRuns : public QObject
{
    Q_OBJECT

private slots:
    void messagesStayInOrder_data()
    {
        QTest::addColumn<QByteArray>("tool");      // a shell script standing in for the image tool
        QTest::addColumn<QString>("tempFolder");   // under the test's folder; empty: a good one
        QTest::addColumn<QStringList>("messages"); // the start of each message, in order
        QTest::addColumn<int>("result");
        const QString canvas = QStringLiteral("Could not create a Temp Blank Image Bitmap here:\n\n   ");
        const QString blank = QStringLiteral("The Blank Bitmap Files could not be created in the system Temp "
                                             "directory.  Sorry, can't continue.");
        const QString fonts = QStringLiteral("Can't get the Font List, using the convert executable, specified "
                                             "in:\n\n   ");
        const QByteArray real = "exec '" VIDORIA_IMAGE_TOOL_PATH "' \"$@\"";
        QTest::newRow("all good") << real << QString() << QStringList() << int(IDCANCEL);
        // A tool that writes no third canvas: the first two are made, then
        // the canvas message and the window's own.
        QTest::newRow("third canvas fails")
            << "case \"$*\" in *VD_Blank_2_*) exit 1;; esac\n" + real << QString() << QStringList{canvas, blank} << 0;
        // Makes pictures, lists no font.
        QTest::newRow("font list fails") << "[ \"$1\" = -list ] && exit 1\n" + real << QString() << QStringList{fonts}
                                         << 0;
        // Both fail: the canvases end the start-up before the font list is asked for.
        QTest::newRow("both fail") << QByteArray("exit 1") << QString() << QStringList{canvas, blank} << 0;
        // The window's two working-file names come first, then the canvases'.
        const QString missing = QStringLiteral("The System TEMP Directory does not exist:");
        QTest::newRow("temp folder missing")
            << real << QStringLiteral("gone") << QStringList{missing, missing, missing, canvas, blank} << 0;
    }
    void messagesStayInOrder()
    {
        QFETCH(QByteArray, tool);
        QFETCH(QString, tempFolder);
        QFETCH(QStringList, messages);
        QFETCH(int, result);
        IsolatedSettings settings;
        QVERIFY(settings.startWithGoodTools());
        QTemporaryDir temp;
        const QByteArray oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tempFolder.isEmpty() ? temp.path() : temp.filePath(tempFolder)));
        g_strImageToolPath = WriteScript(settings.root.path(), QStringLiteral("convert"), tool);

        const StartUp today = startMainWindow(false);
        const StartUp ahead = startMainWindow(true);
        qputenv("TMPDIR", oldTemp);

        QCOMPARE(ahead.messages, today.messages);
        QCOMPARE(ahead.result, today.result);
        QCOMPARE(ahead.result, result);
        QCOMPARE(ahead.messages.size(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(ahead.messages[i].startsWith(messages[i]), qPrintable(ahead.messages[i]));
        // Nothing made ahead outlives the window.
        QCOMPARE(QDir(temp.path()).entryList(QDir::Files), QStringList());
    }
};

QTEST_MAIN(TestStartupRuns)
#include "tst_startupruns.moc"

// Files dragged onto a window, delivered as real drag events with real files.
#include "controls/cmydroptarget.h"
#include "platform/messages.h"
#include "platform/messagewindow.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <QtTest>

namespace {

// A window that writes down every message it is sent, with the path it carried.
class RecordingWindow : public QWidget, public MessageWindow
{
public:
    RecordingWindow()
    {
        // Registers one handler for each of the four messages. The lambda captures the message id
        // so each entry can be named.
        for (UINT m : {UWM_PREVIEW_FILE, UWM_END_PREVIEW, UWM_USE_FILE, UWM_SHOW_REJECTED}) {
            OnMessage(m, [this, m](WPARAM w, LPARAM) {
                // wParam carries a pointer to the path's encoded bytes. A zero wParam means no
                // path, and only the message name is written down.
                const QString path = w ? QFile::decodeName(reinterpret_cast<const char *>(w)) : QString();
                // Entries read like "preview /dir/photo one.png" or just "end".
                received.append(name(m) + (path.isEmpty() ? QString() : QStringLiteral(" ") + path));
                return LRESULT(1);
            });
        }
    }
    static QString name(UINT m)
    {
        switch (m) {
        case UWM_PREVIEW_FILE: return QStringLiteral("preview");
        case UWM_END_PREVIEW: return QStringLiteral("end");
        case UWM_USE_FILE: return QStringLiteral("use");
        case UWM_SHOW_REJECTED: return QStringLiteral("rejected");
        }
        // Only the four registered messages reach name(); the number is a fallback for any other.
        return QString::number(m);
    }
    QStringList received;
};

QMimeData *filesData(const QStringList &paths)
{
    // The caller owns the returned data; drags and the other tests hold it in a unique_ptr.
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls.append(p.contains(QStringLiteral("://")) ? QUrl(p) : QUrl::fromLocalFile(p));
    data->setUrls(urls);
    return data;
}

// What the desktop delivers for one drag: enter, then a leave or a drop.
struct DragResult
{
    bool enterAccepted = false;
    Qt::DropAction enterAction = Qt::IgnoreAction;
    bool dropAccepted = false;
};

DragResult drag(QWidget *window, const QMimeData *data, bool drop)
{
    DragResult r;
    // Both copy and move are offered, so the expected CopyAction shows that the target chose copy
    // itself.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    r.enterAccepted = enter.isAccepted();
    r.enterAction = enter.dropAction();
    // A move event is sent between enter and the end of the drag, as during a real drag.
    QDragMoveEvent move(QPoint(6, 6), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    if (drop) {
        QDropEvent dropEvent(QPointF(6, 6), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &dropEvent);
        r.dropAccepted = dropEvent.isAccepted();
    } else {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
    }
    return r;
}

} // namespace

class TestDropTarget : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString picture, text;

private slots:
    void initTestCase()
    {
        // The space in the name checks that a path needing percent-encoding in its address still
        // comes back whole.
        picture = dir.filePath(QStringLiteral("photo one.png"));
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        text = dir.filePath(QStringLiteral("notes.txt"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("just text\n");
    }

    void drags_data()
    {
        QTest::addColumn<QStringList>("files"); // empty: text data without files
        QTest::addColumn<bool>("drop");
        // %T is the text file, %D the temporary folder and %G a file in it that is never made.
        QTest::addColumn<QStringList>("expected"); // %P stands for the picture
        QTest::addColumn<bool>("dropAccepted");
        QTest::newRow("picture, leaves") << QStringList{"%P"} << false << QStringList{"preview %P", "end"} << false;
        QTest::newRow("picture, dropped") << QStringList{"%P"} << true << QStringList{"preview %P", "use %P"} << true;
        QTest::newRow("unknown kind, leaves") << QStringList{"%T"} << false << QStringList{"rejected", "end"} << false;
        // The drop of a refused file still reports success.
        QTest::newRow("unknown kind, dropped") << QStringList{"%T"} << true << QStringList{"rejected", "end"} << true;
        // Only the first file is looked at.
        QTest::newRow("text first, then picture")
            << QStringList{"%T", "%P", "%T"} << true << QStringList{"rejected", "end"} << true;
        QTest::newRow("no files, leaves") << QStringList{} << false << QStringList{"end"} << false;
        // Plain text without files is expected to send nothing and refuse the drop. Leaving with
        // no files still sends end.
        QTest::newRow("no files, dropped") << QStringList{} << true << QStringList{} << false;
        // A web address is no file list.
        QTest::newRow("web address, dropped")
            << QStringList{"https://example.org/a.png"} << true << QStringList{} << false;
        QTest::newRow("folder, dropped") << QStringList{"%D"} << true << QStringList{"rejected", "end"} << true;
        QTest::newRow("vanished file") << QStringList{"%G"} << true << QStringList{"rejected", "end"} << true;
    }
    void drags()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, drop);
        QFETCH(QStringList, expected);
        QFETCH(bool, dropAccepted);
        auto fill = [this](QString s) {
            return s.replace(QStringLiteral("%P"), picture)
                .replace(QStringLiteral("%T"), text)
                .replace(QStringLiteral("%D"), dir.path())
                .replace(QStringLiteral("%G"), dir.filePath(QStringLiteral("gone.png")));
        };
        QStringList paths;
        for (const QString &f : files)
            paths.append(fill(f));
        // The expected strings go through the same filling, so they hold the real paths.
        for (QString &e : expected)
            e = fill(e);

        RecordingWindow window;
        CMyDropTarget target;
        target.SetTargetWindow(&window);
        QVERIFY(target.Register(&window));
        QVERIFY(window.acceptDrops());
        std::unique_ptr<QMimeData> data(paths.isEmpty() ? new QMimeData : filesData(paths));
        if (paths.isEmpty())
            data->setText(QStringLiteral("some dragged text"));
        const DragResult r = drag(&window, data.get(), drop);
        QCOMPARE(window.received, expected);
        // The copy cursor shows whatever was found.
        QVERIFY(r.enterAccepted);
        // The enter is accepted with the copy action whether files were found or not, the refused
        // and no-file rows included.
        QCOMPARE(r.enterAction, Qt::CopyAction);
        if (drop)
            QCOMPARE(r.dropAccepted, dropAccepted);
    }

    void suspendAndResume()
    {
        RecordingWindow window;
        CMyDropTarget target;
        target.SetTargetWindow(&window);
        target.Register(&window);
        std::unique_ptr<QMimeData> data(filesData({picture}));

        target.Suspend();
        target.Suspend();
        // Two suspends leave it unregistered and not accepting drops, so the drop that follows
        // sends no messages.
        QCOMPARE(target.IsRegistered(), 0);
        QVERIFY(!window.acceptDrops());
        drag(&window, data.get(), true);
        QVERIFY(window.received.isEmpty());

        target.Resume();
        target.Resume();
        // Two resumes after two suspends are expected to give exactly 1, not 2. The next drop is
        // then handled as usual.
        QCOMPARE(target.IsRegistered(), 1);
        QVERIFY(window.acceptDrops());
        drag(&window, data.get(), true);
        QCOMPARE(window.received, (QStringList{"preview " + picture, "use " + picture}));
    }

    void withoutTargetWindowNothingIsSent()
    {
        RecordingWindow window;
        CMyDropTarget target;
        // Register is called without SetTargetWindow, so there is no window to send messages to.
        target.Register(&window);
        std::unique_ptr<QMimeData> data(filesData({picture}));
        const DragResult r = drag(&window, data.get(), true);
        QVERIFY(window.received.isEmpty());
        // The drop is still accepted, though no message was sent.
        QVERIFY(r.dropAccepted);
    }
};

QTEST_MAIN(TestDropTarget)
#include "tst_droptarget.moc"

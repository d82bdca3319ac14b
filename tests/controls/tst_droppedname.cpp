// A file dropped from the desktop whose name is not UTF-8 text: the address
// carries its bytes, but no path the program holds can name it, so the drop
// is refused with a message that names the cause.
#include "controls/cmydroptarget.h"
#include "platform/messages.h"
#include "platform/messagewindow.h"
#include "tests/support/testsupport.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <QtTest>

#include <cstdio>

namespace {

// A window that writes down which files it was given to take.
class TakingWindow : public QWidget, public MessageWindow
{
public:
    TakingWindow()
    {
        OnMessage(UWM_USE_FILE, [this](WPARAM w, LPARAM) {
            taken.append(QFile::decodeName(reinterpret_cast<const char *>(w)));
            return LRESULT(1);
        });
    }
    QStringList taken;
};

} // namespace

class TestDroppedName : public QObject
{
    Q_OBJECT

private slots:
    void droppedFileWithAnUnreadableName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("refused");
        // Such a drop was refused without a word.
        QTest::newRow("byte 0xff") << QByteArray("still\xff.bmp") << true;
        QTest::newRow("U+FFFD written in UTF-8") << QByteArray("still\xef\xbf\xbd.bmp") << false;
    }
    void droppedFileWithAnUnreadableName()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(dir.filePath("plain.bmp")));
        const QByteArray raw = QFile::encodeName(dir.path()) + '/' + name;
        QCOMPARE(std::rename(QFile::encodeName(dir.filePath("plain.bmp")).constData(), raw.constData()), 0);
        // The temporary folder cannot see a name it cannot read, so cannot remove it.
        const auto remove = qScopeGuard([&raw] { std::remove(raw.constData()); });

        MessageCatcher messages;
        TakingWindow window;
        CMyDropTarget target;
        target.SetTargetWindow(&window);
        QVERIFY(target.Register(&window));
        QMimeData data;
        // As the desktop sends it: the name's bytes percent-encoded.
        data.setData(QStringLiteral("text/uri-list"), "file://" + raw.toPercentEncoding("/") + "\r\n");
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        QDropEvent drop(QPointF(6, 6), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        QCoreApplication::processEvents();

        if (refused) {
            QCOMPARE(window.taken, QStringList());
            QCOMPARE(messages.shown.size(), 1);
            QVERIFY2(messages.shown[0].text.contains(QStringLiteral("is not valid UTF-8 text")),
                     qPrintable(messages.shown[0].text));
        } else {
            QCOMPARE(window.taken, QStringList{QFile::decodeName(raw)});
            QCOMPARE(messages.shown.size(), 0);
        }
    }
};

QTEST_MAIN(TestDroppedName)
#include "tst_droppedname.moc"

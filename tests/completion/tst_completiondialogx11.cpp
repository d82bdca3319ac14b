// The completion dialog on a real X server, inside the frame a real window
// manager puts around it: its outer size, and what its client area shows.
#include "core/appsettings.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"
#include "tests/mainwindowx11/x11input.h"
#include "tests/support/testsupport.h"
#include "ui/cvidoriavidoreelcompletedlg.h"

#include <QApplication>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

bool g_noDisplay = false;

// The client area's size as the X server has it.
QSize serverClientSize(const QWidget &window)
{
    const QString info =
        RunX11Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
    auto value = [&info](const char *key) {
        return QRegularExpression(QStringLiteral("%1: (\\d+)").arg(QLatin1String(key))).match(info).captured(1).toInt();
    };
    return QSize(value("Width"), value("Height"));
}

QPushButton *button(QWidget *dialog, int id)
{
    return qobject_cast<QPushButton *>(GetDlgItem(dialog, id));
}

// The rectangle round every control that starts above bottom.
QRect controlsBounds(QWidget *dialog, int bottom)
{
    QRect bounds;
    for (QWidget *control : DialogChildControls(dialog)) {
        if (control->geometry().top() < bottom)
            bounds |= control->geometry();
    }
    return bounds;
}

} // namespace

class TestCompletionDialogX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir work;
    std::unique_ptr<CVidoriaVidoreelCompleteDlg> dialog;
    QMargins frame;

    // Waits until the window manager has framed the window and the server
    // has the client at the dialog's size.
    bool settled()
    {
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            const std::optional<QMargins> known = ServerFrame(*dialog);
            if (known && *known == dialog->windowHandle()->frameMargins()
                && serverClientSize(*dialog) == dialog->size()) {
                frame = *known;
                return true;
            }
            QTest::qWait(50);
        }
        return false;
    }

    QSize outerSize() const { return dialog->size().grownBy(frame); }

private slots:
    void initTestCase()
    {
        if (g_noDisplay)
            QSKIP(kNoDisplaySkip);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(work.isValid());
        // Stands for the player, which opens a window of its own and is not
        // what is measured here.
        g_strPlayerPath = WriteScript(work.path(), QStringLiteral("player"), "exit 0");
    }

    void init()
    {
        dialog = std::make_unique<CVidoriaVidoreelCompleteDlg>(work.filePath(QStringLiteral("video.webm")));
        QVERIFY(dialog->Create());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY2(settled(),
                 "the window manager did not frame the dialog (start the screen with "
                 "scripts/display-server)");
        QVERIFY(!frame.isNull());
    }

    void cleanup() { dialog.reset(); }

    void shortWindowEndsAboveThePlayerKeys()
    {
        const int keysTop = dialog->findChild<QGroupBox *>()->geometry().top();
        const QRect above = controlsBounds(dialog.get(), keysTop);
        QVERIFY(dialog->rect().contains(above));
        QVERIFY2(dialog->height() <= keysTop,
                 qPrintable(QStringLiteral("%1 tall, the keys at %2").arg(dialog->height()).arg(keysTop)));
        // 300 wide and at most 248 tall outside, unless the font needs more.
        const int neededWidth = above.right() + 1 + above.left();
        QVERIFY(dialog->width() <= qMax(neededWidth + 1, 300 - frame.left() - frame.right()));
        QCOMPARE(outerSize().width(), qMax(300, dialog->width() + frame.left() + frame.right()));
        QVERIFY(outerSize().height() <= 248 || dialog->height() == above.bottom() + 1);
    }

    void tallWindowShowsEveryControl()
    {
        const QSize shortSize = dialog->size();
        for (int press = 0; press < 2; ++press) {
            QTest::mouseClick(button(dialog.get(), IDC_OPEN_WITH_PLAYER), Qt::LeftButton);
            QVERIFY(settled());
            const QRect all = controlsBounds(dialog.get(), dialog->height() + 10000);
            QVERIFY2(dialog->rect().contains(all),
                     qPrintable(QStringLiteral("controls to %1,%2 in %3x%4")
                                    .arg(all.right())
                                    .arg(all.bottom())
                                    .arg(dialog->width())
                                    .arg(dialog->height())));
            QCOMPARE(dialog->width(), shortSize.width());
            // Here the frame is thin enough for the whole template within 352.
            QCOMPARE(outerSize().height(), 352);
        }
    }
};

int main(int argc, char **argv)
{
    // Without a display the window system cannot be had; the test case says
    // so and skips rather than failing to start.
    g_noDisplay = StartOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    TestCompletionDialogX11 test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_completiondialogx11.moc"

// The help menu of a program whose guide is not where it looks (a package
// that left it out): each page of the guide is named in a message, and
// nothing is handed to the desktop. This test has no guide beside it.
#include "platform/desktoplaunch.h"
#include "platform/messagebox.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/testsupport.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QtTest>

class TestHelpWithoutGuide : public QObject
{
    Q_OBJECT

private slots:
    void missingPageIsNamed_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("page");
        QTest::newRow("user guide") << int(Qt::Key_U) << QStringLiteral("index.html");
        QTest::newRow("training videos") << int(Qt::Key_T) << QStringLiteral("make-a-video.html");
        QTest::newRow("help desk") << int(Qt::Key_H) << QStringLiteral("getting-help.html");
    }
    void missingPageIsNamed()
    {
        QFETCH(int, key);
        QFETCH(QString, page);
        // The test only holds while no guide lies next to its own executable.
        QVERIFY(
            !QFileInfo::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("user-guide"))));
        QList<QUrl> opened;
        // Records any address handed to the desktop; none is expected.
        SetDesktopUrlOpener([&opened](const QUrl &url) {
            opened.append(url);
            return true;
        });
        IsolatedSettings settings;
        QVERIFY(settings.startWithGoodTools());
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(MainWindowOnScreen(window));
        // Set before the click, since the click may not return until the menu closes.
        QTimer::singleShot(100, [key] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                QTest::keyClick(menu, Qt::Key(key));
        });
        QTest::mouseClick(GetDlgItem(&window, IDC_HELP), Qt::LeftButton);
        QTRY_COMPARE(catcher.shown.size(), 1);
        // Restored as soon as the message has come, before the checks below.
        SetDesktopUrlOpener(nullptr);
        QCOMPARE(catcher.shown.front().caption, QStringLiteral("Vidoria"));
        QCOMPARE(catcher.shown.front().style, MB_OK | MB_ICONEXCLAMATION);
        const QRegularExpressionMatch text =
            QRegularExpression(QStringLiteral("^This page of the user guide could not be found:\n\n   (/.*)\n\n"
                                              "Installing Vidoria again puts the guide back\\.$"))
                .match(catcher.shown.front().text);
        QVERIFY2(text.hasMatch(), qPrintable(catcher.shown.front().text));
        // The file where an install would have put it.
        const QString named = text.captured(1);
        // The named file lies in the install layout's share folder, not next to the program.
        QVERIFY2(named.endsWith(QStringLiteral("/share/vidoria/user-guide/") + page), qPrintable(named));
        QVERIFY(!QFileInfo::exists(named));
        QVERIFY(opened.isEmpty());
        QCOMPARE(MainWindowProbe(window).PopupClosed(), 0);
    }
};

QTEST_MAIN(TestHelpWithoutGuide)
#include "tst_helpwithoutguide.moc"

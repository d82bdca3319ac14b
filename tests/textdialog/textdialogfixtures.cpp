#include "tests/textdialog/textdialogfixtures.h"

#include "core/fontlist.h"
#include "platform/messages.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"
#include "tests/support/testsupport.h"
#include "ui/cvidoriatextdlg.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

CountingWindow::CountingWindow()
{
    OnMessage(UWM_TEXT_PREVIEW, [this](WPARAM w, LPARAM l) {
        ++requests;
        return OnTextPreview(w, l);
    });
}

bool UpOnScreen(CVidoriaDlg &window)
{
    if (!MainWindowOnScreen(window))
        return false;
    // The font list comes with the posted start-up message.
    return QTest::qWaitFor([] { return !g_FontNames.isEmpty(); }, 20000);
}

bool WithTextDialog(CVidoriaDlg &window, const std::function<void(CVidoriaTextDlg &)> &body)
{
    bool ran = false;
    // The dialog draws its first preview before it shows, and the tool run
    // lets events through meanwhile: wait for it to be up and in front.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        auto *dialog = window.findChild<CVidoriaTextDlg *>();
        if (ran || !dialog || !dialog->isVisible() || QApplication::activeWindow() != dialog)
            return;
        ran = true;
        poll.stop();
        body(*dialog);
        // A body that failed a check leaves the dialog open; the test must still end.
        if (dialog->isVisible())
            dialog->reject();
    });
    poll.start(10);
    QTest::mouseClick(GetDlgItem(&window, IDC_ADD_TEXT), Qt::LeftButton);
    return ran;
}

QString FontNamed(const QString &prefix)
{
    for (const QString &name : g_FontNames)
        if (name.startsWith(prefix))
            return name;
    return g_FontNames.value(0);
}

void TypeLines(QWidget *control, const QString &text)
{
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(control, Qt::Key_Return);
        QTest::keyClicks(control, lines[i]);
    }
}

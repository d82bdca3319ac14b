#include "ui/cvidoriavidoreelcompletedlg.h"

#include "core/appsettings.h"
#include "platform/desktoplaunch.h"
#include "platform/messagebox.h"
#include "resources/resourceids.h"
#include "ui/desktopopen.h"

#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QWindow>

namespace {

// A site that takes WebM uploads as they are.
const char kUploadPageUrl[] = "https://www.youtube.com/upload";

CompletionDialogLayout layoutOf(QWidget *dialog)
{
    const QRect keys = dialog->findChild<QGroupBox *>()->geometry();
    int aboveKeysBottom = 0;
    for (QWidget *control : DialogChildControls(dialog)) {
        if (control->y() < keys.top())
            aboveKeysBottom = qMax(aboveKeysBottom, control->y() + control->height());
    }
    return {dialog->size(), keys, aboveKeysBottom};
}

} // namespace

CVidoriaVidoreelCompleteDlg::CVidoriaVidoreelCompleteDlg(const QString &path, QWidget *parent)
    : CDialog(IDD_VIDEO_COMPLETE, parent),
      videoPath(path)
{
}

CVidoriaVidoreelCompleteDlg::~CVidoriaVidoreelCompleteDlg() = default;

BOOL CVidoriaVidoreelCompleteDlg::OnInitDialog()
{
    QPushButton *upload = BindButton(IDC_UPLOAD_NOW, [this] { OnUploadNow(); });
    BindButton(IDC_OPEN_WITH_PLAYER, [this] { OnOpenWithPlayer(); });
    BindButton(IDC_LOCATE_FILE, [this] { OnLocateFile(); });
    BindButton(IDCANCEL, [this] { reject(); });
    ApplyTemplateFont();
    // Read before the window is sized: the client size is the scaled template's now.
    layout = layoutOf(this);
    fitToFrame();
    upload->setFocus();
    return TRUE;
}

void CVidoriaVidoreelCompleteDlg::OnUploadNow()
{
    OpenUrlOrSay(this, QUrl(QString::fromLatin1(kUploadPageUrl)));
}

void CVidoriaVidoreelCompleteDlg::OnOpenWithPlayer()
{
    playerKeysShown = true;
    fitToFrame();
    // The absolute form never starts with "-", so the player cannot take the
    // video for one of its options.
    StartDetachedProgram(g_strPlayerPath,
                         {QStringLiteral("-loop"), QStringLiteral("999"), QStringLiteral("-autoexit"),
                          QFileInfo(videoPath).absoluteFilePath()});
}

void CVidoriaVidoreelCompleteDlg::OnLocateFile()
{
    ShowFileOrSay(this, videoPath);
}

void CVidoriaVidoreelCompleteDlg::fitToFrame()
{
    fittedFrame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    setFixedSize(CompletionDialogClientSize(layout, fittedFrame, playerKeysShown));
}

void CVidoriaVidoreelCompleteDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    windowHandle()->removeEventFilter(this);
    windowHandle()->installEventFilter(this);
    fitToFrame();
}

bool CVidoriaVidoreelCompleteDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Exposed means framed: the window manager frames a window before it maps it.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->frameMargins() != fittedFrame)
        fitToFrame();
    return QDialog::eventFilter(watched, event);
}

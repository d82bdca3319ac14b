#include "ui/cvidoriavidoreelcompletedlg.h"

#include "core/appsettings.h"
#include "platform/desktoplaunch.h"
#include "platform/messagebox.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"
#include "ui/desktopopen.h"

#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QWindow>

#include <functional>

namespace {

// A site that takes WebM uploads as they are.
const char kUploadPageUrl[] = "https://www.youtube.com/upload";

void connectButton(QWidget *dialog, int id, const std::function<void()> &handler)
{
    auto *button = qobject_cast<QPushButton *>(GetDlgItem(dialog, id));
    Q_ASSERT(button);
    QObject::connect(button, &QPushButton::clicked, dialog, handler);
}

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
    : QDialog(parent),
      videoPath(path)
{
}

CVidoriaVidoreelCompleteDlg::~CVidoriaVidoreelCompleteDlg() = default;

int CVidoriaVidoreelCompleteDlg::DoModal()
{
    if (!Create())
        return IDCANCEL;
    return exec();
}

bool CVidoriaVidoreelCompleteDlg::Create()
{
    const DialogTemplate *dialogTemplate = FindDialogTemplate(IDD_VIDEO_COMPLETE);
    if (!dialogTemplate)
        return false;
    BuildDialogFromTemplate(this, *dialogTemplate);
    connectButton(this, IDC_UPLOAD_NOW, [this] { OnUploadNow(); });
    connectButton(this, IDC_OPEN_WITH_PLAYER, [this] { OnOpenWithPlayer(); });
    connectButton(this, IDC_LOCATE_FILE, [this] { OnLocateFile(); });
    connectButton(this, IDCANCEL, [this] { reject(); });
    DoDataExchange();
    OnInitDialog();
    return true;
}

void CVidoriaVidoreelCompleteDlg::DoDataExchange() {}

BOOL CVidoriaVidoreelCompleteDlg::OnInitDialog()
{
    ApplyDialogFont(&fontState, nullptr, this, IDD_VIDEO_COMPLETE, 96.0);
    // Read before the window is sized: the client size is the scaled template's now.
    layout = layoutOf(this);
    fitToFrame();
    GetDlgItem(this, IDC_UPLOAD_NOW)->setFocus();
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

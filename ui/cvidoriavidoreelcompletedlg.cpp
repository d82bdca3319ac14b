#include "ui/cvidoriavidoreelcompletedlg.h"

#include "core/appsettings.h"
#include "platform/desktoplaunch.h"
#include "platform/messagebox.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"

#include <QFileInfo>
#include <QPushButton>

#include <functional>

namespace {

// A site that takes WebM uploads as they are.
const char kUploadPageUrl[] = "https://www.youtube.com/upload";

// Pixels, whatever the font scaling made of the template; the frame is fixed.
constexpr int kWindowWidth = 300;
constexpr int kShortHeight = 248;
constexpr int kTallHeight = 352; // shows the player's keys

void connectButton(QWidget *dialog, int id, const std::function<void()> &handler)
{
    auto *button = qobject_cast<QPushButton *>(GetDlgItem(dialog, id));
    Q_ASSERT(button);
    QObject::connect(button, &QPushButton::clicked, dialog, handler);
}

} // namespace

CVidoriaVidoreelCompleteDlg::CVidoriaVidoreelCompleteDlg(const QString &path, QWidget *parent)
    : QDialog(parent), videoPath(path)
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

void CVidoriaVidoreelCompleteDlg::DoDataExchange()
{
}

BOOL CVidoriaVidoreelCompleteDlg::OnInitDialog()
{
    ApplyDialogFont(&fontState, nullptr, this, IDD_VIDEO_COMPLETE, 96.0);
    setFixedSize(kWindowWidth, kShortHeight);
    GetDlgItem(this, IDC_UPLOAD_NOW)->setFocus();
    return TRUE;
}

void CVidoriaVidoreelCompleteDlg::OnUploadNow()
{
    OpenDesktopUrl(QUrl(QString::fromLatin1(kUploadPageUrl)));
}

void CVidoriaVidoreelCompleteDlg::OnOpenWithPlayer()
{
    setFixedSize(kWindowWidth, kTallHeight);
    // The absolute form never starts with "-", so the player cannot take the
    // video for one of its options.
    StartDetachedProgram(g_strPlayerPath, {QStringLiteral("-loop"), QStringLiteral("999"),
                                           QStringLiteral("-autoexit"), QFileInfo(videoPath).absoluteFilePath()});
}

void CVidoriaVidoreelCompleteDlg::OnLocateFile()
{
    ShowInFileManager(videoPath);
}

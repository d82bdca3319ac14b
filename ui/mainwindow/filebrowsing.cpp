// The main window: the open dialog for a picture or an audio file, which
// previews each selection as a drag over the window does.
#include "core/appsettings.h"
#include "core/audiopreviewplayer.h"
#include "core/fileacceptance.h"
#include "core/filefunctions.h"
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "platform/widgets/dialogtemplate.h"
#include "platform/widgets/openfiledialog.h"
#include "resources/resourceids.h"
#include "ui/mainwindow/cvidoriadlg.h"

int g_bFirstPictureBrowse = 1;
int g_bFirstAudioBrowse = 1;

namespace {

// The main window whose open dialog is up, and that dialog's check box.
CVidoriaDlg *g_pBrowseOwner = nullptr;
QWidget *g_hAutoPlayCheck = nullptr;

UINT_PTR OpenFileHookProc(QWidget *hdlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto *ofn = MessageParam::Pointer<const OPENFILENAME>(lParam);
        g_pBrowseOwner = MessageParam::Pointer<CVidoriaDlg>(ofn->lCustData);
        g_hAutoPlayCheck = GetDlgItem(hdlg, IDC_AUTOPLAY_CHECK);
        Button_SetCheck(g_hAutoPlayCheck, g_bAutoPlayOnOpen != 0 ? BST_CHECKED : BST_UNCHECKED);
        break;
    }
    case WM_COMMAND:
        if (MessageParam::Number(wParam) == IDC_AUTOPLAY_CHECK) {
            const int state = Button_GetCheck(g_hAutoPlayCheck);
            // Before the flag changes, so that the end of the preview still
            // pauses the playing file and gives the player the chosen one back.
            if (state == BST_UNCHECKED && g_pBrowseOwner->DragPreviewState() == PreviewState::PREVIEW_AUDIO)
                SendMessage(g_pBrowseOwner, UWM_END_PREVIEW, 0, 0);
            g_bAutoPlayOnOpen = state;
        }
        break;
    case WM_NOTIFY: {
        const auto *notify = MessageParam::Pointer<const OFNOTIFY>(lParam);
        if (notify->hdr.code != CDN_SELCHANGE)
            break;
        QString path;
        if (CommDlg_OpenSave_GetFilePath(notify->hdr.hwndFrom, &path) < 0)
            path.clear();
        if (g_pBrowseOwner->DragPreviewState() != PreviewState::PREVIEW_NONE)
            SendMessage(g_pBrowseOwner, UWM_END_PREVIEW, 0, 0);
        if (IsOpenableFile(path) == 1)
            MessageParam::SendPath(g_pBrowseOwner, UWM_PREVIEW_FILE, path);
        break;
    }
    }
    return 0;
}

} // namespace

void CVidoriaDlg::OnBrowsePicture()
{
    dropTarget.Suspend();
    BrowseForFile(BrowseKind::BROWSE_PICTURE);
    dropTarget.Resume();
}

void CVidoriaDlg::OnBrowseAudio()
{
    dropTarget.Suspend();
    BrowseForFile(BrowseKind::BROWSE_AUDIO);
    dropTarget.Resume();
}

int CVidoriaDlg::BrowseForFile(BrowseKind kind)
{
    browseKind = kind;
    OPENFILENAME ofn;
    ofn.hwndOwner = this;
    // The kind's own files come first, so they are the filter in force.
    ofn.lpstrFilter = BuildOpenFilter(static_cast<int>(kind));
    if (kind == BrowseKind::BROWSE_PICTURE) {
        ofn.lpstrInitialDir =
            g_bFirstPictureBrowse == 1 ? ReadPathSetting(QStringLiteral("PictureFile")) : lastPictureFolder;
        ofn.lpstrTitle = QStringLiteral("Select Picture File...");
    } else {
        ofn.lpstrInitialDir = g_bFirstAudioBrowse == 1 ? ReadPathSetting(QStringLiteral("AudioFile")) : lastAudioFolder;
        ofn.lpstrTitle = QStringLiteral("Select Audio File...");
    }
    ofn.Flags =
        OFN_ENABLESIZING | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
    ofn.lCustData = MessageParam::PointerLParam(this);
    ofn.lpfnHook = OpenFileHookProc;
    ofn.lpTemplateName = IDD_OPEN_FILE_CHILD;
    // Each selection is previewed there.
    ofn.idKeepInSight = IDC_PICTURE_BOX;

    const BOOL keptAutoPlay = g_bAutoPlayOnOpen;
    dragPreviewState = PreviewState::PREVIEW_NONE;

    if (!GetOpenFileName(&ofn)) {
        if (dragPreviewState != PreviewState::PREVIEW_NONE)
            SendMessage(this, UWM_END_PREVIEW, 0, 0);
        g_bAutoPlayOnOpen = keptAutoPlay;
        return 0;
    }

    const QString chosen = ofn.lpstrFile;
    // Auto-play takes a file as the player holds it from its preview. A file
    // that reached OK unplayed (its name typed, or the box turned on after it
    // was selected) is not there: it is taken as with auto-play off, which
    // puts it into the player, instead of being refused or taken while the
    // player keeps another file.
    if (!g_pAudioPreviewPlayer || !g_pAudioPreviewPlayer->stream || g_pAudioPreviewPlayer->path != chosen)
        g_bAutoPlayOnOpen = 0;
    MessageParam::SendPath(this, UWM_USE_FILE, chosen);
    g_bAutoPlayOnOpen = keptAutoPlay;

    const QString folder = GetDirectoryPart(chosen);
    if (kind == BrowseKind::BROWSE_PICTURE) {
        g_bFirstPictureBrowse = 0;
        lastPictureFolder = folder;
    } else {
        g_bFirstAudioBrowse = 0;
        lastAudioFolder = folder;
        OnStopPlayback();
    }
    return static_cast<int>(kind);
}

// The main window: its window buttons, the size commands and the playback
// commands.
#include "controls/cbitmapbuttonexs.h"
#include "controls/cpictureboxexs.h"
#include "core/appsettings.h"
#include "core/audiopreviewplayer.h"
#include "core/filefunctions.h"
#include "core/toolrunner.h"
#include "platform/audio/bass.h"
#include "platform/messageboxf.h"
#include "platform/terminationsignals.h"
#include "platform/widgets/menutemplate.h"
#include "resources/resourceids.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QCloseEvent>
#include <QCursor>
#include <QLineEdit>

#include <utility>

// Each button's clicked signal goes to its handler in the table; edits to the path go to
// OnPathChanged.
void CVidoriaDlg::ConnectCommands()
{
    const std::pair<CBitmapButtonExs *, void (CVidoriaDlg::*)()> commands[] = {
        {minimizeButton, &CVidoriaDlg::OnMinimize},
        {maximizeButton, &CVidoriaDlg::OnMaximize},
        {restoreButton, &CVidoriaDlg::OnRestore},
        {exitButton, &CVidoriaDlg::OnExit},
        {clearPictureButton, &CVidoriaDlg::OnClearPicture},
        {browsePictureButton, &CVidoriaDlg::OnBrowsePicture},
        {clearAudioButton, &CVidoriaDlg::OnClearAudio},
        {browseAudioButton, &CVidoriaDlg::OnBrowseAudio},
        {textOffButton, &CVidoriaDlg::OnTextOff},
        {addTextButton, &CVidoriaDlg::OnTextDialog},
        {playButton, &CVidoriaDlg::OnPlay},
        {pauseButton, &CVidoriaDlg::OnPause},
        {saveAsButton, &CVidoriaDlg::OnSaveAs},
        {createButton, &CVidoriaDlg::OnCreateVideo},
        {optionsButton, &CVidoriaDlg::OnOptions},
        {helpButton, &CVidoriaDlg::OnHelpMenu},
    };
    for (const auto &[button, handler] : commands)
        connect(button, &QAbstractButton::clicked, this, handler);
    connect(pathEdit, &QLineEdit::textChanged, this, &CVidoriaDlg::OnPathChanged);
}

// Commands chosen in the popup menus; ids that are not listed are ignored.
void CVidoriaDlg::OnCommand(int id)
{
    switch (id) {
    case ID_SIZE_720P: OnSize720p(); break;
    case ID_SIZE_480P: OnSize480p(); break;
    case ID_SIZE_360P: OnSize360p(); break;
    case ID_SIZE_240P: OnSize240p(); break;
    case ID_RESTART_PLAYBACK: OnRestartPlayback(); break;
    case ID_STOP_PLAYBACK: OnStopPlayback(); break;
    case ID_VIEW_ACTUAL_SIZE: OnViewActualSize(); break;
    case ID_HELP_USER_GUIDE: OnUserGuide(); break;
    case ID_HELP_TRAINING_VIDEOS: OnTrainingVideos(); break;
    case ID_HELP_HELP_DESK: OnHelpDesk(); break;
    case ID_HELP_IMAGEMAGICK: OnImageMagickPage(); break;
    case ID_HELP_FFMPEG: OnFFmpegPage(); break;
    case ID_HELP_FFPLAY: OnFFplayPage(); break;
    case ID_HELP_ABOUT: OnAbout(); break;
    }
}

void CVidoriaDlg::OnMinimize()
{
    showMinimized();
}

void CVidoriaDlg::OnMaximize()
{
    showMaximized();
    restoreButton->show();
    maximizeButton->hide();
    // The layout is redone at once for the new window size.
    OnSizing(0, nullptr);
}

void CVidoriaDlg::OnRestore()
{
    showNormal();
    maximizeButton->show();
    restoreButton->hide();
    OnSizing(0, nullptr);
}

void CVidoriaDlg::EndProgramWithWindow()
{
    // When the window finishes in any way while a tool run is under way, the program ends at once
    // with status 0.
    connect(this, &QDialog::finished, this, [] {
        // The program's status after its window, whichever way it ended.
        if (ToolRunUnderWay())
            EndProgramNow(0);
    });
}

void CVidoriaDlg::OnExit()
{
    if (ConfirmExit() == 1)
        EndDialog(0);
}

int CVidoriaDlg::ConfirmExit()
{
    // No is the default button. Only Yes frees the audio library and empties the picture box, and
    // only Yes returns 1.
    if (MessageBoxF(this, QStringLiteral("Vidoria"), MB_YESNO | MB_DEFBUTTON2, "Are you sure you want to exit?")
        == IDNO)
        return 0;
    BASS_Free();
    pictureBox->LoadPicture(QString());
    return 1;
}

void CVidoriaDlg::SetTargetSize(int index)
{
    // The index is queued, so a size chosen during a remake is applied after it. Clearing
    // popupClosed lets the next click through, since the menu has done its work.
    pendingTargetSize = index;
    popupClosed = 0;
    RemakePicture();
}

void CVidoriaDlg::OnRButtonDown()
{
    const QPoint cursor = QCursor::pos();
    const MenuTemplate *sizeMenu = FindMenuTemplate(IDR_SIZE_MENU);
    if (!sizeMenu)
        return;
    // The size in force carries the check mark.
    MenuTemplate menu = *sizeMenu;
    // A copy of the template is changed, so the stored template keeps no check marks. The first
    // item's submenu holds the sizes, in index order.
    QList<MenuItemTemplate> &sizes = menu.items[0].submenu;
    for (int i = 0; i < sizes.size(); ++i)
        sizes[i].checked = i == TargetVideoSizeIndex();
    TrackPopupMenu(menu, cursor, this, this);
    popupClosed = 1;
}

bool CVidoriaDlg::StopAndRewind()
{
    // False when there is no player or no open stream; callers then leave the buttons and
    // popupClosed as they were.
    if (!g_pAudioPreviewPlayer || !g_pAudioPreviewPlayer->stream)
        return false;
    BASS_ChannelStop(g_pAudioPreviewPlayer->stream);
    BASS_ChannelSetPosition(g_pAudioPreviewPlayer->stream, 0, BASS_POS_BYTE);
    return true;
}

void CVidoriaDlg::OnRestartPlayback()
{
    if (!StopAndRewind())
        return;
    if (g_pAudioPreviewPlayer->stream)
        BASS_ChannelPlay(g_pAudioPreviewPlayer->stream, FALSE);
    pauseButton->show();
    playButton->hide();
    popupClosed = 0;
}

void CVidoriaDlg::OnStopPlayback()
{
    if (!StopAndRewind())
        return;
    playButton->show();
    pauseButton->hide();
    popupClosed = 0;
}

void CVidoriaDlg::closeEvent(QCloseEvent *event)
{
    // A close from outside (the taskbar, the desktop) ends the window without
    // the exit question.
    if (DeferCloseToCreate()) {
        // The close is refused while DeferCloseToCreate holds it back.
        event->ignore();
        return;
    }
    event->accept();
    done(IDCANCEL);
}

void CVidoriaDlg::reject()
{
    // Escape never ends the window; the message filter swallows it first.
}

// The window never ends through accept; OnExit and closeEvent end it.
void CVidoriaDlg::accept() {}

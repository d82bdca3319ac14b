// The main window: choosing and previewing the picture and the audio file.
#include "controls/cbitmapbuttonexs.h"
#include "controls/cpictureboxexs.h"
#include "core/appsettings.h"
#include "core/audiopreviewplayer.h"
#include "core/fileacceptance.h"
#include "core/filefunctions.h"
#include "platform/audio/bass.h"
#include "platform/messagebox.h"
#include "platform/privateprofile.h"
#include "platform/widgets/menutemplate.h"
#include "resources/resourceids.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QCursor>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <utility>

namespace {

// Returns 0 when there is no preview player, so callers test one value for both "no player" and
// "no stream open".
HSTREAM playerStream()
{
    return g_pAudioPreviewPlayer ? g_pAudioPreviewPlayer->stream : 0;
}

} // namespace

void CVidoriaDlg::ShowPicture(const QString &path)
{
    pictureBox->LoadPicture(path);
    pictureBox->update();
}

// The first matching case sets the text: the rejected-file picture, then a preview path, then no
// picture, then a blank picture, then the chosen file at the preset size. Elsewhere in this file
// it is called without a path to describe the picture that is kept.
void CVidoriaDlg::DescribePicture(const QString &previewed)
{
    const VideoSizePreset &preset = TargetVideoSizePreset();
    QString text;
    // The rejected-file check comes first, so a rejected preview reads "cannot be used" even
    // though a path was given.
    if (pictureBox->IsShowingDefaultPicture() == 1)
        text = QStringLiteral("This file cannot be used");
    else if (!previewed.isEmpty())
        text = QStringLiteral("Preview of %1").arg(QFileInfo(previewed).fileName());
    else if (!pictureBox->HasPicture())
        text = QStringLiteral("No picture");
    else if (road.Picture().GetSourcePath().isEmpty())
        text = QStringLiteral("A blank %1x%2 picture").arg(preset.width).arg(preset.height);
    else
        text = QStringLiteral("%1 at %2x%3")
                   .arg(QFileInfo(road.Picture().GetSourcePath()).fileName())
                   .arg(preset.width)
                   .arg(preset.height);
    // The suffix belongs only to the kept picture, never to a preview or to the rejected-file
    // picture.
    if (road.Picture().GetDisplayState() == DisplayState::DISPLAY_WITH_TEXT && previewed.isEmpty()
        && pictureBox->IsShowingDefaultPicture() == 0)
        text += QStringLiteral(", with text");
    pictureBox->setAccessibleDescription(text);
}

// Only queues the path. If a remake is already under way, RemakePicture returns at once and that
// remake's loop picks up the queued path on its next turn.
void CVidoriaDlg::SetPictureFile(QString path)
{
    pendingPicture = std::move(path);
    picturePending = true;
    RemakePicture();
}

void CVidoriaDlg::RemakePicture()
{
    // The image tool's runner lets keys and drops in while it makes the
    // picture. What they ask for waits for the picture in the making and is
    // made after it, the last request of each kind winning, so the size, the
    // picture and the setting end in step.
    if (pictureRemaking)
        return;
    // The flag is restored on every way out of the function, so a later call can remake again.
    QScopedValueRollback<bool> remaking(pictureRemaking, true);
    for (;;) {
        // Each request is taken and cleared in one step; -1 means no size was asked for. A size
        // equal to the one in force counts as no change: with pendingTargetSize 2,
        // g_nTargetVideoSize 2 and no picture pending, the loop ends.
        const int size = std::exchange(pendingTargetSize, -1);
        const bool newPicture = std::exchange(picturePending, false);
        const bool newSize = size >= 0 && size != g_nTargetVideoSize;
        if (!newPicture && !newSize)
            break;
        if (newSize)
            g_nTargetVideoSize = size;
        // A size change alone remakes the current source at the new size. An empty path clears the
        // picture.
        const QString path = newPicture ? std::exchange(pendingPicture, QString()) : road.Picture().GetSourcePath();
        road.SetPicture(this, pictureBox, path, &textSettings);
        // The buttons and tip depend only on the path, so a size change alone leaves them as they
        // are.
        if (newPicture)
            ShowPictureChoice(path);
        DescribePicture();
        // The size index is saved only after the picture has been made at that size.
        if (newSize)
            WritePrivateProfileString(kSettingsSection, QStringLiteral("TargetVideoSize"), QString::number(size),
                                      g_strIniPath);
    }
}

// Swaps the clear and browse buttons. The tip names the source path that road now holds, not the
// argument.
void CVidoriaDlg::ShowPictureChoice(const QString &path)
{
    QString tip = QStringLiteral("Click here to clear the current Picture File");
    if (!path.isEmpty()) {
        clearPictureButton->show();
        browsePictureButton->hide();
        tip = QStringLiteral("%1, which is set to:\n\n%2").arg(tip, road.Picture().GetSourcePath());
    } else {
        clearPictureButton->hide();
        browsePictureButton->show();
        // With no file chosen, the box shows whatever display picture road has left.
        ShowPicture(road.Picture().GetDisplayPicture());
    }
    toolTips.UpdateTipText(tip, IDC_CLEAR_PICTURE, this);
}

void CVidoriaDlg::SetAudioFile(QString path)
{
    // Probed now, so that the tip and Create both have its duration.
    road.SetAudio(path);
    // The controls follow the path that road keeps after SetAudio, not the argument.
    const QString audioPath = road.AudioPath();
    QString tip = QStringLiteral("Click here to clear the current Audio File");
    if (!audioPath.isEmpty()) {
        // With auto-play on the file is in the player already, from its preview.
        if (g_bAutoPlayOnOpen == 0 && g_pAudioPreviewPlayer)
            g_pAudioPreviewPlayer->Open(audioPath);
        clearAudioButton->show();
        browseAudioButton->hide();
        // Play, pause and Create are enabled only while an audio file is set.
        playButton->setEnabled(true);
        pauseButton->setEnabled(true);
        createButton->setEnabled(true);
        tip = QStringLiteral("%1, which is set to:\n\n%2\n\nDuration: %3")
                  .arg(tip, audioPath, FormatDuration(road.AudioDuration()));
    } else {
        clearAudioButton->hide();
        browseAudioButton->show();
        playButton->setEnabled(false);
        pauseButton->setEnabled(false);
        createButton->setEnabled(false);
        // Released, not just paused: no command may play a file the user
        // has cleared.
        if (g_pAudioPreviewPlayer)
            g_pAudioPreviewPlayer->Close();
        // Play is shown again, since nothing is left to pause.
        playButton->show();
        pauseButton->hide();
    }
    toolTips.UpdateTipText(tip, IDC_CLEAR_AUDIO, this);
}

void CVidoriaDlg::PlayAudio(QString path)
{
    // With a path, that file is first opened in the preview player. No player, or an Open result
    // of 1, ends here with audioPlaying 0 and nothing played.
    if (!path.isEmpty() && (!g_pAudioPreviewPlayer || g_pAudioPreviewPlayer->Open(path) == 1)) {
        audioPlaying = 0;
        return;
    }
    // With an empty path it plays whatever stream the player already holds.
    if (!playerStream()) {
        audioPlaying = 0;
        return;
    }
    // FALSE resumes from the current position instead of restarting from the start.
    BASS_ChannelPlay(playerStream(), FALSE);
    pauseButton->show();
    playButton->hide();
    // OnUseFile reads this to decide whether a dropped audio file is taken.
    audioPlaying = 1;
}

void CVidoriaDlg::PauseAudio()
{
    if (playerStream())
        BASS_ChannelPause(playerStream());
    playButton->show();
    pauseButton->hide();
}

void CVidoriaDlg::ShowPlaybackMenu()
{
    const QPoint cursor = QCursor::pos();
    if (const MenuTemplate *menu = FindMenuTemplate(IDR_PLAYBACK_MENU))
        TrackPopupMenu(*menu, cursor, this, this);
    // PreTranslateMessage then swallows the next mouse press or release. Menu commands set it back
    // to 0.
    popupClosed = 1;
}

void CVidoriaDlg::OnClearPicture()
{
    SetPictureFile(QString());
    pictureBox->update();
}

void CVidoriaDlg::OnClearAudio()
{
    SetAudioFile(QString());
}

void CVidoriaDlg::OnTextOff()
{
    textSettings.enabled = 0;
    road.Preparer().SetDisplayState(DisplayState::DISPLAY_FITTED);
    ShowPicture(road.Picture().GetDisplayPicture());
    addTextButton->show();
    textOffButton->hide();
    DescribePicture();
}

void CVidoriaDlg::OnPlay()
{
    PlayAudio(QString());
}

void CVidoriaDlg::OnPause()
{
    PauseAudio();
}

LRESULT CVidoriaDlg::OnPreviewFile(WPARAM wParam, LPARAM)
{
    // Cleared first, so a preview that is not shown leaves nothing for OnEndPreview to undo. Every
    // path returns 1.
    dragPreviewState = PreviewState::PREVIEW_NONE;
    const QString path = MessageParam::Path(wParam);
    if (!FileExists(path))
        return 1;
    // A picture preview loads into the box only; road keeps its picture.
    if (IsPictureFile(path)) {
        pictureBox->LoadPicture(path);
        pictureBox->update();
        DescribePicture(path);
        dragPreviewState = PreviewState::PREVIEW_PICTURE;
        return 1;
    }
    // An audio preview happens only with auto-play on; otherwise the player is left alone.
    if (IsAudioFile(path) && g_bAutoPlayOnOpen == 1) {
        PlayAudio(path);
        playButton->setEnabled(true);
        pauseButton->setEnabled(true);
        dragPreviewState = PreviewState::PREVIEW_AUDIO;
    }
    return 1;
}

LRESULT CVidoriaDlg::OnEndPreview(WPARAM, LPARAM)
{
    // Also restores after a rejected file, whose default picture would otherwise stay in the box.
    if (dragPreviewState == PreviewState::PREVIEW_PICTURE || pictureBox->IsShowingDefaultPicture() == 1) {
        ShowPicture(road.Picture().GetDisplayPicture());
        DescribePicture();
        return 1;
    }
    if (dragPreviewState == PreviewState::PREVIEW_AUDIO && g_bAutoPlayOnOpen != 0) {
        PauseAudio();
        // With no chosen audio, the buttons go back to disabled as before the preview.
        if (road.AudioPath().isEmpty()) {
            playButton->setEnabled(false);
            pauseButton->setEnabled(false);
            return 1;
        }
        playButton->setEnabled(true);
        pauseButton->setEnabled(true);
        // The preview may have replaced the chosen file in the player, so the chosen one is
        // reopened.
        if (g_pAudioPreviewPlayer && g_pAudioPreviewPlayer->path != road.AudioPath())
            g_pAudioPreviewPlayer->Open(road.AudioPath());
    }
    return 1;
}

LRESULT CVidoriaDlg::OnUseFile(WPARAM wParam, LPARAM)
{
    const QString path = MessageParam::Path(wParam);
    if (!FileExists(path))
        return 1;
    if (IsPictureFile(path)) {
        // The picture is queued through RemakePicture like any other choice.
        SetPictureFile(path);
        // Dropped while the text dialog is open: its text goes over the new
        // picture, as its preview showed it over the old one, so that OK
        // keeps a picture with the text.
        if (openTextDialog)
            OnTextPreview(MessageParam::PointerWParam(openTextDialog), 0);
        return 1;
    }
    // With auto-play on, a dropped audio file is taken only if its preview started playing. For
    // example, a preview whose Open returned 1 leaves audioPlaying 0, and the drop is ignored.
    if (IsAudioFile(path) && (audioPlaying == 1 || g_bAutoPlayOnOpen == 0)) {
        SetAudioFile(path);
        // SetAudioFile opened the file but playback stays paused when auto-play is off.
        if (g_bAutoPlayOnOpen == 0)
            PauseAudio();
    }
    return 1;
}

LRESULT CVidoriaDlg::OnShowRejected(WPARAM, LPARAM)
{
    // The box's default picture makes DescribePicture say the file cannot be used, and
    // OnEndPreview restore the kept picture.
    pictureBox->LoadDefaultPicture();
    pictureBox->update();
    DescribePicture();
    return 1;
}

LRESULT CVidoriaDlg::OnTextPreview(WPARAM wParam, LPARAM)
{
    // A preview asked for while one is being made is refused with 0. A null dialog is accepted
    // with nothing done.
    if (textPreviewBusy == 1)
        return 0;
    auto *dialog = MessageParam::Pointer<TextPreviewSource>(wParam);
    if (!dialog)
        return 1;
    textPreviewBusy = 1;
    dialog->ReadSettings();
    road.Preparer().SetDisplayState(DisplayState::DISPLAY_FITTED);
    // The box is emptied before rendering; if the overlay fails, it stays empty in the fitted
    // state.
    pictureBox->LoadPicture(QString());
    if (road.Preparer().RenderTextOverlay(this, road.Picture().GetTextPath(), dialog->GetWorkingSettings())) {
        road.Preparer().SetDisplayState(DisplayState::DISPLAY_WITH_TEXT);
        pictureBox->LoadPicture(road.Picture().GetDisplayPicture());
    }
    pictureBox->update();
    DescribePicture();
    textPreviewBusy = 0;
    return 1;
}

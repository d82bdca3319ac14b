#pragma once

#include "controls/anchorlist.h"
#include "controls/ccreatetooltips.h"
#include "controls/cmydroptarget.h"
#include "core/encoding/createroad.h"
#include "core/picture/textoverlaysettings.h"
#include "platform/messagewindow.h"
#include "platform/widgets/cdialog.h"
#include "platform/widgets/windowdrag.h"
#include "ui/mainwindow/cpropertiesbitmap.h"
#include "ui/mainwindow/layout.h"
#include "ui/mainwindow/startupmarks.h"

#include <QIcon>
#include <QRegion>

#include <optional>

class CBitmapButtonExs;
class CPictureBoxExs;
class CVidoriaVideoBuildProgressDlg;
class CVidoriaVidoreelCompleteDlg;
class QLineEdit;
class QPushButton;
class QUrl;

// What a preview has changed: nothing, the picture box, or the player.
enum class PreviewState { PREVIEW_NONE = 0, PREVIEW_PICTURE = 1, PREVIEW_AUDIO = 2 };

// The kinds of file the open dialog browses for, numbered as the media kinds.
enum class BrowseKind { BROWSE_PICTURE = 1, BROWSE_AUDIO = 2 };

// 1 until a file of that kind has been chosen with OK in the open dialog
// during the run.
extern int g_bFirstPictureBrowse;
extern int g_bFirstAudioBrowse;

// The id of the last control of the main window that took the focus because
// the mouse came over it.
extern int g_nLastHoverControlId;

// The main window: three steps (picture, audio, text), the picture box, the
// output path and Create, on a skin of its own without a system caption.
// DoModal gives 0 after Exit or a fatal start-up failure, IDCANCEL after a
// close request from outside.
class CVidoriaDlg : public CDialog, public MessageWindow
{
    Q_OBJECT

public:
    CVidoriaDlg();
    ~CVidoriaDlg() override;

    // As the program's main window: ended (by Exit or from outside) while a
    // tool run waits under one of its handlers, it ends the program at once,
    // with the tool and the working files, rather than leave the program to
    // finish that handler's work without a window.
    void EndProgramWithWindow();

    // Picture and audio choice.
    void SetPictureFile(QString path);
    void SetAudioFile(QString path);
    void PlayAudio(QString path);
    void PauseAudio();
    void ShowPlaybackMenu();
    // The open dialog for kind; the kind after OK, 0 after Cancel.
    int BrowseForFile(BrowseKind kind);

    LRESULT OnPreviewFile(WPARAM wParam, LPARAM lParam);
    LRESULT OnEndPreview(WPARAM wParam, LPARAM lParam);
    LRESULT OnUseFile(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowRejected(WPARAM wParam, LPARAM lParam);
    // wParam is the text dialog asking; it offers the two calls below.
    LRESULT OnTextPreview(WPARAM wParam, LPARAM lParam);

    // Commands.
    void OnClearPicture();
    void OnBrowsePicture();
    void OnClearAudio();
    void OnBrowseAudio();
    void OnTextOff();
    void OnTextDialog();
    void OnPlay();
    void OnPause();
    void OnMinimize();
    void OnMaximize();
    void OnRestore();
    void OnExit();
    int ConfirmExit();
    void OnSize720p() { SetTargetSize(0); }
    void OnSize480p() { SetTargetSize(1); }
    void OnSize360p() { SetTargetSize(2); }
    void OnSize240p() { SetTargetSize(3); }
    void OnRButtonDown();
    void OnRestartPlayback();
    void OnStopPlayback();
    void OnOptions();
    void OnViewActualSize();
    void OnHelpMenu();
    void OnUserGuide();
    void OnTrainingVideos();
    void OnHelpDesk();
    void OnImageMagickPage();
    void OnFFmpegPage();
    void OnFFplayPage();
    void OnAbout();

    // Output path and Create.
    void OnSaveAs();
    void OnPathChanged();
    void OnCreateVideo();

    // Skin and layout.
    void OnSizing(UINT side, QRect *proposed);
    PictureArea ComputePictureArea(const QRect &windowInClient) const;
    QRegion BuildClipRegion(const QList<int> &controlIds) const;

    LRESULT OnStartup(WPARAM wParam, LPARAM lParam);
    void OnActivateApp(bool active);

    // What the open dialog's preview has changed, for its hook to undo.
    PreviewState DragPreviewState() const { return dragPreviewState; }

    // The text dialog's side of a text preview, as OnTextPreview calls it.
    class TextPreviewSource
    {
    public:
        virtual ~TextPreviewSource() = default;
        virtual void ReadSettings() = 0;
        virtual TextOverlaySettings *GetWorkingSettings() = 0;
    };

protected:
    void PreCreateWindow() override;
    QWidget *MakeControl(const DialogItemTemplate &item) override;
    void OnControlsMade() override;
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    int OnTemplateMissing() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void accept() override;

private:
    // The window's own tests and benches look inside through it.
    friend class MainWindowProbe;

    // The message filter that runs before any control of the window sees an event.
    bool PreTranslateMessage(QObject *receiver, QEvent *event);
    void OnSetCursor(QWidget *control);
    void OnCommand(int id);
    void SetTargetSize(int index);
    // Makes the picture for the size and the picture asked for, until no
    // request is left.
    void RemakePicture();
    // The picture step's buttons and tip for a chosen path.
    void ShowPictureChoice(const QString &path);
    // Stops the player's stream and sets it back to its start; false when it holds none.
    bool StopAndRewind();
    void OpenHelpPage(const QUrl &url);
    void LoadSkin();
    void ConnectCommands();
    Qt::Edges SizingEdgesAt(const QPoint &point) const;
    void ShowPicture(const QString &path);
    // Tells screen readers what the picture box shows now.
    void DescribePicture(const QString &previewed = QString());
    bool IsOwnWidget(QObject *object) const;
    // A close asked for while Create runs waits for it; true when it does.
    bool DeferCloseToCreate();
    // Create's progress window over the encoding, once the request passed.
    int RunBuildProgress(const QString &picture, const QString &audio, double duration, const QString &output);

    QIcon icon;
    CMyDropTarget dropTarget;
    CPropertiesBitmap skinTitle;
    CPropertiesBitmap skinPreviewTab;
    CPropertiesBitmap skinFrameTopLeft;
    CPropertiesBitmap skinFrameTopRight;
    CPropertiesBitmap skinFrameBottomRight;
    CPropertiesBitmap skinFrameBottomLeft;
    CPropertiesBitmap skinFrameTop;
    CPropertiesBitmap skinFrameRight;
    CPropertiesBitmap skinFrameBottom;
    CPropertiesBitmap skinFrameLeft;
    QPushButton *focusSink = nullptr;
    CBitmapButtonExs *minimizeButton = nullptr;
    CBitmapButtonExs *maximizeButton = nullptr;
    CBitmapButtonExs *restoreButton = nullptr;
    CBitmapButtonExs *exitButton = nullptr;
    CBitmapButtonExs *clearPictureButton = nullptr;
    CBitmapButtonExs *browsePictureButton = nullptr;
    CBitmapButtonExs *clearAudioButton = nullptr;
    CBitmapButtonExs *browseAudioButton = nullptr;
    CBitmapButtonExs *textOffButton = nullptr;
    CBitmapButtonExs *addTextButton = nullptr;
    CPictureBoxExs *pictureBox = nullptr;
    CBitmapButtonExs *playButton = nullptr;
    CBitmapButtonExs *pauseButton = nullptr;
    CBitmapButtonExs *saveAsButton = nullptr;
    QLineEdit *pathEdit = nullptr;
    CBitmapButtonExs *createButton = nullptr;
    CBitmapButtonExs *optionsButton = nullptr;
    CBitmapButtonExs *helpButton = nullptr;
    AnchorList titleAnchors;
    AnchorList stepAnchors;
    AnchorList cornerAnchors;
    CCreateToolTips toolTips;
    int initialWidth = 0;
    int initialHeight = 0;
    WindowDrag windowDrag;
    int popupClosed = 0;
    int textDialogX = -1;
    int textDialogY = -1;
    int textPreviewBusy = 0;
    TextPreviewSource *openTextDialog = nullptr; // while the text dialog runs
    int audioPlaying = 0;
    PreviewState dragPreviewState = PreviewState::PREVIEW_NONE;
    std::optional<BrowseKind> browseKind; // none until the first browse
    QString lastPictureFolder;
    QString lastAudioFolder;
    int pathTypedByHand = 1;
    // The picture, the audio and what Create does with them.
    CreateRoad road;
    TextOverlaySettings textSettings;

    struct MouseEventStamp
    {
        int type = 0;
        quint64 timestamp = 0;
        QPoint global;
        int button = 0;
        bool operator==(const MouseEventStamp &o) const
        {
            return type == o.type && timestamp == o.timestamp && global == o.global && button == o.button;
        }
    };
    MouseEventStamp lastMouseEvent;

    StartupMarks startupMarks;

    // The picture is being made for a new size or choice; what was asked for
    // meanwhile: a size (-1 for none) and a picture.
    bool pictureRemaking = false;
    int pendingTargetSize = -1;
    bool picturePending = false;
    QString pendingPicture;

    bool creating = false;
    bool closeAskedWhileCreating = false;
    CVidoriaVideoBuildProgressDlg *runningBuild = nullptr;
    CVidoriaVidoreelCompleteDlg *runningCompletion = nullptr;
};

// The main window: construction, start-up and shut-down.
#include "ui/mainwindow/cvidoriadlg.h"

#include "controls/cbitmapbuttonexs.h"
#include "controls/cpictureboxexs.h"
#include "core/appsettings.h"
#include "core/audiopreviewplayer.h"
#include "core/audiostartup.h"
#include "core/filefunctions.h"
#include "core/fontlist.h"
#include "core/mediatables.h"
#include "core/paths.h"
#include "platform/audio/bass.h"
#include "platform/messageboxf.h"
#include "platform/messages.h"
#include "platform/widgets/dialogtemplate.h"
#include "platform/widgets/skinbitmaps.h"
#include "resources/resourceids.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

int g_nLastHoverControlId = 0;

namespace {

// What each control does, for screen readers: never its bitmaps' name.
QString accessibleNameOf(int id)
{
    switch (id) {
    case IDC_MINIMIZE: return QStringLiteral("Minimize");
    case IDC_MAXIMIZE: return QStringLiteral("Maximize");
    case IDC_RESTORE: return QStringLiteral("Restore");
    case IDC_EXIT: return QStringLiteral("Exit");
    case IDC_CLEAR_PICTURE: return QStringLiteral("Step 1: clear the picture");
    case IDC_BROWSE_PICTURE: return QStringLiteral("Step 1: browse for a picture");
    case IDC_CLEAR_AUDIO: return QStringLiteral("Step 2: clear the audio file");
    case IDC_BROWSE_AUDIO: return QStringLiteral("Step 2: browse for an audio file");
    case IDC_TEXT_OFF: return QStringLiteral("Step 3: turn off the text");
    case IDC_ADD_TEXT: return QStringLiteral("Step 3: add text");
    case IDC_PICTURE_BOX: return QStringLiteral("Picture preview");
    case IDC_PLAY: return QStringLiteral("Play");
    case IDC_PAUSE: return QStringLiteral("Pause");
    case IDC_SAVE_AS: return QStringLiteral("Save As");
    case IDC_PATH_EDIT: return QStringLiteral("Vidoreel save file path");
    case IDC_CREATE: return QStringLiteral("Create Vidoreel");
    case IDC_OPTIONS: return QStringLiteral("Options");
    case IDC_HELP: return QStringLiteral("Help");
    case IDC_FOCUS_SINK: return QStringLiteral("Focus holder");
    }
    return QString();
}

} // namespace

CVidoriaDlg::CVidoriaDlg()
    : CDialog(IDD_VIDORIA_DIALOG, nullptr),
      windowDrag(this),
      road([this](const QString &picture, const QString &audio, double duration, const QString &output) {
          return RunBuildProgress(picture, audio, duration, output);
      })
{
    icon = LoadSkinIcon(QString::number(IDI_VIDORIA));
    LoadSkin();
    OnMessage(UWM_STARTUP, [this](WPARAM w, LPARAM l) { return OnStartup(w, l); });
    OnMessage(UWM_PREVIEW_FILE, [this](WPARAM w, LPARAM l) { return OnPreviewFile(w, l); });
    OnMessage(UWM_END_PREVIEW, [this](WPARAM w, LPARAM l) { return OnEndPreview(w, l); });
    OnMessage(UWM_USE_FILE, [this](WPARAM w, LPARAM l) { return OnUseFile(w, l); });
    OnMessage(UWM_SHOW_REJECTED, [this](WPARAM w, LPARAM l) { return OnShowRejected(w, l); });
    OnMessage(UWM_TEXT_PREVIEW, [this](WPARAM w, LPARAM l) { return OnTextPreview(w, l); });
    OnMessage(WM_COMMAND, [this](WPARAM w, LPARAM) {
        OnCommand(MessageParam::Number(w));
        return LRESULT(0);
    });
}

CVidoriaDlg::~CVidoriaDlg()
{
    qApp->removeEventFilter(this);
    if (g_pAudioPreviewPlayer) {
        delete g_pAudioPreviewPlayer;
        g_pAudioPreviewPlayer = nullptr;
    }
    // The remaining members end in reverse order: the road deletes the
    // canvases and the working files; the dialog base ends last and gives
    // the dialog its old font back.
}

void CVidoriaDlg::LoadSkin()
{
    const qreal ratio = devicePixelRatioF();
    CPropertiesBitmap *pieces[] = {
        &skinTitle,           &skinPreviewTab, &skinFrameTopLeft, &skinFrameTopRight, &skinFrameBottomRight,
        &skinFrameBottomLeft, &skinFrameTop,   &skinFrameRight,   &skinFrameBottom,   &skinFrameLeft};
    int id = IDB_SKIN_TITLE;
    for (CPropertiesBitmap *piece : pieces)
        piece->Load(id++, ratio);
}

int CVidoriaDlg::OnTemplateMissing()
{
    MessageBoxF(nullptr, QStringLiteral("Vidoria"), MB_OK | MB_ICONERROR, "%s",
                QStringLiteral("The main window is missing from the program."));
    return 0;
}

void CVidoriaDlg::PreCreateWindow()
{
    // No caption bar and no system frame: the window paints its own skin and
    // resizes from its edges.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

QWidget *CVidoriaDlg::MakeControl(const DialogItemTemplate &item)
{
    // The window's own control classes; the builder makes the rest.
    if ((item.style & BS_TYPEMASK) == BS_OWNERDRAW && item.className == QLatin1String("button")) {
        auto *button = new CBitmapButtonExs(this);
        button->setText(item.text);
        return button;
    }
    if (item.id == IDC_PICTURE_BOX)
        return new CPictureBoxExs(this);
    return nullptr;
}

void CVidoriaDlg::OnControlsMade()
{
    // As the system makes a dialog: its template font at the screen's own
    // resolution, before the font is scaled to 96 dots per inch.
    ApplyTemplateFont(logicalDpiY());
}

void CVidoriaDlg::DoDataExchange()
{
    focusSink = CheckedDlgItem<QPushButton>(IDC_FOCUS_SINK);
    pictureBox = CheckedDlgItem<CPictureBoxExs>(IDC_PICTURE_BOX);
    pathEdit = CheckedDlgItem<QLineEdit>(IDC_PATH_EDIT);
}

BOOL CVidoriaDlg::OnInitDialog()
{
    setWindowIcon(icon);
    setWindowTitle(QStringLiteral("Vidoria"));
    initialWidth = width();
    initialHeight = height();
    ApplyTemplateFont();
    // The smallest the window may be made is its size as first made; neither
    // that nor the size it starts at is more than the screen has room for.
    // The layout still measures from the size as first made.
    const QSize room = screen()->availableGeometry().size();
    setMinimumSize(QSize(initialWidth, initialHeight).boundedTo(room));
    resize(size().boundedTo(room));

    const int audio = StartAudioLibrary(this);
    if (audio != 0) {
        MessageBoxF(this, QStringLiteral("Vidoria"), MB_OK, "%s", AudioStartFailureMessage(audio));
        EndDialog(0);
        return TRUE;
    }
    g_pAudioPreviewPlayer = new AudioPreviewPlayer(1.0f);

    CBitmapButtonExs **buttons[] = {&minimizeButton,     &maximizeButton,      &restoreButton,    &exitButton,
                                    &clearPictureButton, &browsePictureButton, &clearAudioButton, &browseAudioButton,
                                    &textOffButton,      &addTextButton,       &playButton,       &pauseButton,
                                    &saveAsButton,       &createButton,        &optionsButton,    &helpButton};
    const int buttonIds[] = {IDC_MINIMIZE,      IDC_MAXIMIZE,       IDC_RESTORE,     IDC_EXIT,
                             IDC_CLEAR_PICTURE, IDC_BROWSE_PICTURE, IDC_CLEAR_AUDIO, IDC_BROWSE_AUDIO,
                             IDC_TEXT_OFF,      IDC_ADD_TEXT,       IDC_PLAY,        IDC_PAUSE,
                             IDC_SAVE_AS,       IDC_CREATE,         IDC_OPTIONS,     IDC_HELP};
    for (int i = 0; i < 16; ++i) {
        *buttons[i] = CheckedDlgItem<CBitmapButtonExs>(buttonIds[i]);
        (*buttons[i])->AutoLoad();
    }
    for (QWidget *control : DialogChildControls(this))
        control->setAccessibleName(accessibleNameOf(GetDlgCtrlID(control)));
    // The focus holder stands in for "no control": it takes the focus, never
    // the eye, so it is shown without a size.
    focusSink->setGeometry(0, 0, 0, 0);
    focusSink->setFlat(true);
    focusSink->setVisible(true);

    for (QWidget *b : {static_cast<QWidget *>(minimizeButton), static_cast<QWidget *>(maximizeButton),
                       static_cast<QWidget *>(restoreButton), static_cast<QWidget *>(exitButton)})
        titleAnchors.Add(b, 1.0f, 1.0f);
    for (QWidget *b : {static_cast<QWidget *>(clearPictureButton), static_cast<QWidget *>(browsePictureButton),
                       static_cast<QWidget *>(clearAudioButton), static_cast<QWidget *>(browseAudioButton),
                       static_cast<QWidget *>(textOffButton), static_cast<QWidget *>(addTextButton)})
        stepAnchors.Add(b, 1.0f, 1.0f);
    cornerAnchors.Add(optionsButton, 1.0f, 1.0f);
    cornerAnchors.Add(helpButton, 1.0f, 1.0f);

    toolTips.CreateForDialog(IDD_VIDORIA_DIALOG, this);
    SetAudioFile(QString());
    pictureBox->SetDrawMode(CPictureBox::DRAW_FIT);
    // An edit control takes no drops: what is dragged over the path box is
    // the window's, as anywhere else on it, and never typed into the path.
    pathEdit->setAcceptDrops(false);
    dropTarget.SetTargetWindow(this);
    dropTarget.Register(this);
    pathEdit->setText(ReadPathSetting(QStringLiteral("DestinationFolder")) + kPathSeparator
                      + QStringLiteral("MyVidoreel.webm"));
    ConnectCommands();
    qApp->installEventFilter(this);

    if (!road.MakeCanvases(this)) {
        MessageBoxF(this, QStringLiteral("Vidoria"), MB_OK,
                    "The Blank Bitmap Files could not be created in the system Temp directory.  Sorry, can't "
                    "continue.");
        EndDialog(0);
    }
    pictureBox->LoadPicture(TargetVideoSizePreset().canvasPath);
    DescribePicture();
    PostMessage(this, UWM_STARTUP, 0, 0);
    return TRUE;
}

LRESULT CVidoriaDlg::OnStartup(WPARAM, LPARAM)
{
    OnSizing(0, nullptr);
    if (LoadFontList() == 1) {
        startupMarks.StartupDone();
        return 1;
    }
    MessageBoxF(nullptr, QStringLiteral("Vidoria"), MB_ICONERROR,
                "Can't get the Font List, using the convert executable, specified in:\n\n   %s\n\nSorry, can't "
                "continue.",
                g_strIniPath);
    EndDialog(0);
    return -1;
}

void CVidoriaDlg::OnActivateApp(bool active)
{
    if (active)
        popupClosed = 0;
}

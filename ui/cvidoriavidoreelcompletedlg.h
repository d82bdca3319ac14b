#pragma once

#include "platform/widgets/dialogfont.h"
#include "platform/wintypes.h"
#include "ui/completiondialogsize.h"

#include <QDialog>
#include <QMargins>
#include <QString>

// Shown when a video is made: offers to upload it, play it in the player or
// show it in the file manager, as often as the user likes, until Close.
class CVidoriaVidoreelCompleteDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CVidoriaVidoreelCompleteDlg(const QString &videoPath, QWidget *parent = nullptr);
    ~CVidoriaVidoreelCompleteDlg() override;

    int DoModal();
    // Makes the window from its template and sets it up as DoModal does,
    // without running it; false when the template is missing.
    bool Create();

    void OnUploadNow();
    void OnOpenWithPlayer();
    void OnLocateFile();

protected:
    void DoDataExchange();
    BOOL OnInitDialog();

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Sizes the window for the frame it has now; the window manager puts the
    // frame around it only once it is on the screen.
    void fitToFrame();

    DialogFontState fontState;
    QString videoPath;
    CompletionDialogLayout layout;
    bool playerKeysShown = false; // once shown, they stay
    QMargins fittedFrame;
};

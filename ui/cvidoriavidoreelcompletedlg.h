#pragma once

#include "platform/widgets/cdialog.h"
#include "ui/completiondialogsize.h"

#include <QMargins>
#include <QString>

// Shown when a video is made: offers to upload it, play it in the player or
// show it in the file manager, as often as the user likes, until Close.
class CVidoriaVidoreelCompleteDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CVidoriaVidoreelCompleteDlg(const QString &videoPath, QWidget *parent = nullptr);
    ~CVidoriaVidoreelCompleteDlg() override;

    void OnUploadNow();
    void OnOpenWithPlayer();
    void OnLocateFile();

protected:
    BOOL OnInitDialog() override;

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Sizes the window for the frame it has now; the window manager puts the
    // frame around it only once it is on the screen.
    void fitToFrame();

    QString videoPath;
    CompletionDialogLayout layout;
    bool playerKeysShown = false; // once shown, they stay
    QMargins fittedFrame;
};

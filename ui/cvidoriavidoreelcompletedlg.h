#pragma once

#include "platform/widgets/dialogfont.h"
#include "platform/wintypes.h"

#include <QDialog>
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

private:
    DialogFontState fontState;
    QString videoPath;
};

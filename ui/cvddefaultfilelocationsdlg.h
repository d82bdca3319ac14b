#pragma once

#include "controls/ccreatetooltips.h"
#include "platform/widgets/cdialog.h"

class QCheckBox;
class QLineEdit;

// The default folders of the open dialogs and of the output path, and the
// auto-play setting: shown from the settings file, written back only when
// all three folders exist. DoModal gives IDOK after a successful OK,
// IDCANCEL otherwise.
class CVDDefaultFileLocationsDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CVDDefaultFileLocationsDlg(QWidget *parent = nullptr);
    ~CVDDefaultFileLocationsDlg() override;

    void OnBrowsePictureFolder();
    void OnBrowseAudioFolder();
    void OnBrowseDestinationFolder();
    void OnOK();

    QLineEdit *PictureFolderEdit() const { return pictureFolderEdit; }
    QLineEdit *AudioFolderEdit() const { return audioFolderEdit; }
    QLineEdit *DestinationFolderEdit() const { return destinationFolderEdit; }
    QCheckBox *AutoPlayCheck() const { return autoPlayCheck; }

protected:
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    void reject() override;

private:
    void BrowseInto(QLineEdit *edit, const char *title);

    QLineEdit *pictureFolderEdit = nullptr;
    QLineEdit *audioFolderEdit = nullptr;
    QLineEdit *destinationFolderEdit = nullptr;
    QCheckBox *autoPlayCheck = nullptr;
    CCreateToolTips toolTips;
};

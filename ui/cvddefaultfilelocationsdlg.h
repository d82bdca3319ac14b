#pragma once

#include "controls/ccreatetooltips.h"
#include "platform/widgets/dialogfont.h"
#include "platform/wintypes.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

// The default folders of the open dialogs and of the output path, and the
// auto-play setting: shown from the settings file, written back only when
// all three folders exist.
class CVDDefaultFileLocationsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CVDDefaultFileLocationsDlg(QWidget *parent = nullptr);
    ~CVDDefaultFileLocationsDlg() override;

    // IDOK after a successful OK, IDCANCEL otherwise.
    int DoModal();
    // Makes the window from its template and sets it up as DoModal does,
    // without running it; false when the template is missing.
    bool Create();

    void OnBrowsePictureFolder();
    void OnBrowseAudioFolder();
    void OnBrowseDestinationFolder();
    void OnOK();

    QLineEdit *PictureFolderEdit() const { return pictureFolderEdit; }
    QLineEdit *AudioFolderEdit() const { return audioFolderEdit; }
    QLineEdit *DestinationFolderEdit() const { return destinationFolderEdit; }
    QCheckBox *AutoPlayCheck() const { return autoPlayCheck; }

protected:
    void DoDataExchange();
    BOOL OnInitDialog();
    void reject() override;

private:
    void BrowseInto(QLineEdit *edit, const char *title);

    DialogFontState fontState;
    QLineEdit *pictureFolderEdit = nullptr;
    QLineEdit *audioFolderEdit = nullptr;
    QLineEdit *destinationFolderEdit = nullptr;
    QCheckBox *autoPlayCheck = nullptr;
    CCreateToolTips toolTips;
};

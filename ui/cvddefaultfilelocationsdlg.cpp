/*
 * Edits the three default folders and the auto-play choice. OnInitDialog fills the edits from the
 * stored paths, and each browse button replaces its edit's text only when a folder is picked. OnOK
 * trims and checks every folder before anything is written. It stops at the first problem with a
 * message and focus on that edit, then writes all four values in one call. The global auto-play
 * flag changes only after that write succeeds, so the running program and the file agree.
 */
#include "ui/cvddefaultfilelocationsdlg.h"

#include "core/appsettings.h"
#include "core/filefunctions.h"
#include "core/paths.h"
#include "platform/messageboxf.h"
#include "platform/privateprofile.h"
#include "resources/resourceids.h"

#include <QCheckBox>
#include <QLineEdit>

#include <utility>

namespace {

// One folder of the dialog: its edit, the key it is stored under and the
// name its message gives it.
struct FolderField
{
    QLineEdit *edit;
    const char *key;
    const char *name;
    // The edit's text as read when OK was pressed, then trimmed; this copy, not the edit, is what
    // gets checked and saved.
    QString text;
};

} // namespace

CVDDefaultFileLocationsDlg::CVDDefaultFileLocationsDlg(QWidget *parent)
    : CDialog(IDD_DEFAULT_FILE_LOCATIONS, parent)
{
}

CVDDefaultFileLocationsDlg::~CVDDefaultFileLocationsDlg() = default;

void CVDDefaultFileLocationsDlg::DoDataExchange()
{
    pictureFolderEdit = CheckedDlgItem<QLineEdit>(IDC_PICTURE_FOLDER);
    audioFolderEdit = CheckedDlgItem<QLineEdit>(IDC_AUDIO_FOLDER);
    destinationFolderEdit = CheckedDlgItem<QLineEdit>(IDC_DESTINATION_FOLDER);
    autoPlayCheck = CheckedDlgItem<QCheckBox>(IDC_AUTO_PLAY);
}

BOOL CVDDefaultFileLocationsDlg::OnInitDialog()
{
    BindButton(IDC_BROWSE_PICTURE_FOLDER, [this] { OnBrowsePictureFolder(); });
    BindButton(IDC_BROWSE_AUDIO_FOLDER, [this] { OnBrowseAudioFolder(); });
    BindButton(IDC_BROWSE_DESTINATION_FOLDER, [this] { OnBrowseDestinationFolder(); });
    BindButton(IDOK, [this] { OnOK(); });
    BindButton(IDCANCEL, [this] { reject(); });
    ApplyTemplateFont();
    pictureFolderEdit->setText(ReadPathSetting(QStringLiteral("PictureFile")));
    audioFolderEdit->setText(ReadPathSetting(QStringLiteral("AudioFile")));
    destinationFolderEdit->setText(ReadPathSetting(QStringLiteral("DestinationFolder")));
    // Any nonzero value of the global counts as on.
    autoPlayCheck->setChecked(g_bAutoPlayOnOpen != 0);
    // The labels above the edits are not tied to them, and the three browse
    // buttons all read "...": a screen reader needs a name for each.
    const std::pair<int, const char *> names[] = {
        {IDC_PICTURE_FOLDER, "Where Vidoria looks for Pictures"},
        {IDC_BROWSE_PICTURE_FOLDER, "Browse for the Picture folder"},
        {IDC_AUDIO_FOLDER, "Where Vidoria looks for Audio Files"},
        {IDC_BROWSE_AUDIO_FOLDER, "Browse for the Audio folder"},
        {IDC_DESTINATION_FOLDER, "Where new Vidoria are saved"},
        {IDC_BROWSE_DESTINATION_FOLDER, "Browse for the Destination folder"},
    };
    for (const auto &[id, name] : names)
        CheckedDlgItem<QWidget>(id)->setAccessibleName(QString::fromLatin1(name));
    // Built after the accessible names, from the same template id as the dialog.
    toolTips.CreateForDialog(IDD_DEFAULT_FILE_LOCATIONS, this);
    return TRUE;
}

void CVDDefaultFileLocationsDlg::BrowseInto(QLineEdit *edit, const char *title)
{
    // The edit's current text is passed as the folder to start from. An empty result, as when
    // browsing is cancelled, leaves the edit as it was.
    const QString chosen = BrowseForFolder(this, QString::fromLatin1(title), edit->text());
    if (!chosen.isEmpty())
        edit->setText(chosen);
}

void CVDDefaultFileLocationsDlg::OnBrowsePictureFolder()
{
    BrowseInto(pictureFolderEdit, "Please select the new Picture File Path:");
}

void CVDDefaultFileLocationsDlg::OnBrowseAudioFolder()
{
    BrowseInto(audioFolderEdit, "Please select the new Audio File Path:");
}

void CVDDefaultFileLocationsDlg::OnBrowseDestinationFolder()
{
    BrowseInto(destinationFolderEdit, "Please select the new Destination File Path:");
}

void CVDDefaultFileLocationsDlg::OnOK()
{
    // The texts are copied once here. The edits themselves are never trimmed, so what is saved can
    // differ from what they show by surrounding spaces.
    FolderField folders[] = {
        {pictureFolderEdit, "PictureFilePath", "Picture File", pictureFolderEdit->text()},
        {audioFolderEdit, "AudioFilePath", "Audio File", audioFolderEdit->text()},
        {destinationFolderEdit, "DestinationFolderPath", "Destination File", destinationFolderEdit->text()},
    };
    for (FolderField &folder : folders) {
        // Trimming first means a path typed with a stray leading or trailing space is checked and
        // saved without it, and a text of only spaces counts as empty.
        folder.text = folder.text.trimmed();
        AddBackslashToDrive(folder.text);
    }
    const char *const kNotFound =
        "The chosen %s path was not found.\n\nPlease pick a directory that is on a physical hard drive, thanks.";
    // The checks run in a fixed order, and the first that fails picks the message: empty, not a
    // full path, not an existing directory, then a line break. The first folder with a problem
    // returns at once, so only one message shows even when several folders are wrong.
    for (const FolderField &folder : folders) {
        const char *problem = nullptr;
        if (folder.text.isEmpty())
            problem = kNotFound;
        // A relative folder would be found from wherever the program was
        // started, and every default path made from it would move with that.
        else if (!IsFullPath(folder.text))
            problem = "The chosen %s path is not a full path.\n\nPlease pick a directory that starts at the top "
                      "folder \"/\", thanks.";
        else if (!DirectoryExists(folder.text))
            problem = kNotFound;
        // The settings file keeps one value a line.
        else if (folder.text.contains(u'\n') || folder.text.contains(u'\r'))
            problem = "The chosen %s path has a line break in its name, which the settings file can not "
                      "hold.\n\nPlease pick a directory without one, thanks.";
        if (problem) {
            // The folder's name fills the %s, for example "The chosen Audio File path was not
            // found."
            MessageBoxF(this, QStringLiteral("Vidoria"), MB_ICONEXCLAMATION, problem, folder.name);
            folder.edit->setFocus();
            return;
        }
    }

    const BOOL autoPlay = autoPlayCheck->isChecked() ? 1 : 0;
    QList<QPair<QString, QString>> settings;
    for (const FolderField &folder : folders)
        settings.append({QString::fromLatin1(folder.key), folder.text});
    // Stored as the text "1" or "0", the same values that were read back into the flag.
    settings.append({QStringLiteral("AutoPlayOnOpen"), autoPlay ? QStringLiteral("1") : QStringLiteral("0")});
    // All four in one go: a file that cannot be written keeps every old value,
    // and the dialog stays so the user can try again or cancel.
    if (!WritePrivateProfileStrings(kSettingsSection, settings, g_strIniPath)) {
        MessageBoxF(this, QStringLiteral("Vidoria"), MB_ICONEXCLAMATION,
                    "The new settings could not be saved in:\n\n   %s\n\nPlease check that this file and its "
                    "folder can be written, thanks.",
                    g_strIniPath);
        return;
    }
    // Set only after the file took the new values, so a failed write leaves both the file and the
    // flag unchanged.
    g_bAutoPlayOnOpen = autoPlay;
    done(IDOK);
}

// Esc and the Cancel button both end here with IDCANCEL, and nothing is saved.
void CVDDefaultFileLocationsDlg::reject()
{
    done(IDCANCEL);
}

/*
 * Shows Qt's folder-only file dialog and returns the first chosen folder. A rejected dialog, or
 * one with no selection, sets *cancelled and returns an empty string; cancelled is always written.
 */
#include "platform/widgets/desktopservices.h"

#include <QFileDialog>

QString ShowDesktopFolderPicker(QWidget *owner, const QString &title, const QString &startFolder, bool *cancelled)
{
    QFileDialog dialog(owner, title, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    *cancelled = !accepted || dialog.selectedFiles().isEmpty();
    return *cancelled ? QString() : dialog.selectedFiles().constFirst();
}

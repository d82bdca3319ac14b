/*
 * Points the core's message box and folder picker hooks at the Qt desktop versions.
 */
#include "platform/widgets/desktopservices.h"

#include "platform/folderpicker.h"
#include "platform/messagebox.h"

void InstallDesktopServices()
{
    SetMessageBoxPresenter(ShowDesktopMessageBox);
    SetFolderPicker(ShowDesktopFolderPicker);
}

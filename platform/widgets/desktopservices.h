#pragma once

#include "platform/wintypes.h"

#include <QString>

class QWidget;

// The desktop's own message box and folder chooser, behind the interfaces
// the core calls (platform/messagebox.h, platform/folderpicker.h).
int ShowDesktopMessageBox(QWidget *owner, const QString &caption, const QString &text, UINT style);
QString ShowDesktopFolderPicker(QWidget *owner, const QString &title, const QString &startFolder, bool *cancelled);

// Makes message boxes and folder choices reach the person at the desktop.
void InstallDesktopServices();

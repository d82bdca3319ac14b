#pragma once

#include <QString>

#include <functional>

class QWidget;

// Shows the desktop's folder chooser opening in startFolder; sets *cancelled
// when the user closed it without a choice.
using FolderPicker =
    std::function<QString(QWidget *owner, const QString &title, const QString &startFolder, bool *cancelled)>;

// The program installs the desktop's chooser at start; without one every
// choice counts as cancelled.
void SetFolderPicker(FolderPicker picker);

QString ShowFolderPicker(QWidget *owner, const QString &title, const QString &startFolder, bool *cancelled);

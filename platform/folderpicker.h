#pragma once

#include <QString>

class QWidget;

// The desktop's folder chooser, opening in startFolder. Sets *cancelled when
// the user closed it without a choice.
QString ShowFolderPicker(QWidget *owner, const QString &title, const QString &startFolder,
                         bool *cancelled);

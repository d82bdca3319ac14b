/*
 * Forwards each folder request to the one installed chooser, held in a function-local static; with
 * none installed, every request counts as cancelled.
 */
#include "platform/folderpicker.h"

namespace {

FolderPicker &picker()
{
    static FolderPicker p;
    return p;
}

} // namespace

void SetFolderPicker(FolderPicker p)
{
    picker() = std::move(p);
}

QString ShowFolderPicker(QWidget *owner, const QString &title, const QString &startFolder, bool *cancelled)
{
    if (!picker()) {
        *cancelled = true;
        return QString();
    }
    return picker()(owner, title, startFolder, cancelled);
}

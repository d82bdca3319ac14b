#pragma once

#include <QList>
#include <QString>

class QWidget;

// One entry of a save dialog's type list: the text it shows and the pattern
// of the names it stands for ("*.webm").
struct SaveFileFilter
{
    QString description;
    QString pattern;
};

// The save dialog: the widget form of the file dialog in save mode, opening
// in initialFolder (the home folder when that is no absolute folder that
// exists) with fileName typed and the first filter in force. A name typed
// without an extension gets that of the filter in force, defaultExtension
// until another is chosen; a name that exists is replaced only after the
// dialog's own question. The chosen full path, or the empty text after Cancel.
QString GetSaveFileName(QWidget *owner, const QString &title, const QString &initialFolder, const QString &fileName,
                        const QList<SaveFileFilter> &filters, const QString &defaultExtension);

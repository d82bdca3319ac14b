#include "platform/widgets/savefiledialog.h"

#include "platform/widgets/windowplacement.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

QString nameFilterOf(const SaveFileFilter &filter)
{
    return filter.description + QStringLiteral(" (") + filter.pattern + QLatin1Char(')');
}

// "*.webm" gives "webm"; a pattern without one fixed extension gives none.
QString extensionOf(const QString &pattern)
{
    if (!pattern.startsWith(QLatin1String("*.")) || pattern.contains(QLatin1Char(';')))
        return QString();
    const QString extension = pattern.mid(2);
    return extension.contains(QLatin1Char('*')) ? QString() : extension;
}

} // namespace

QString GetSaveFileName(QWidget *owner, const QString &title, const QString &initialFolder, const QString &fileName,
                        const QList<SaveFileFilter> &filters, const QString &defaultExtension)
{
    const QFileInfo folder(initialFolder);
    const QString start = folder.isAbsolute() && folder.isDir() ? initialFolder : QDir::homePath();
    QFileDialog dialog(owner, title, start);
    // The widget form, the same on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The list shows the descriptions as they are; the patterns still filter.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList nameFilters;
    for (const SaveFileFilter &filter : filters)
        nameFilters << nameFilterOf(filter);
    dialog.setNameFilters(nameFilters);
    dialog.setDefaultSuffix(defaultExtension);
    // The dialog names the chosen filter by the text its list shows.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &filters](const QString &chosen) {
        for (const SaveFileFilter &filter : filters)
            if ((chosen == filter.description || chosen == nameFilterOf(filter))
                && !extensionOf(filter.pattern).isEmpty())
                dialog.setDefaultSuffix(extensionOf(filter.pattern));
    });
    dialog.selectFile(fileName);
    // Centred over its owner as every dialog opens. The toolkit's own centring
    // goes by where it believes the owner is, which until the owner's first
    // move is not where the window manager put it.
    SetFramePlacement(&dialog, CentredOverOwner);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

/*
 * Emulates the Win32 open-file call with a widget-based QFileDialog. GetOpenFileName builds the
 * dialog from the OPENFILENAME fields and turns its NUL-separated filter text into name filters.
 * It places a child widget, built from an optional template, below the dialog's own controls. With
 * a hook enabled, it forwards button clicks, selection changes and initialisation to the hook as
 * window messages. Each selection change is stored in selectedPath before the hook runs, which
 * CommDlg_OpenSave_GetFilePath then reads.
 */
#include "ui/openfiledialog.h"

#include "platform/messages.h"
#include "platform/widgets/dialogfont.h"
#include "platform/widgets/dialogtemplate.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QStringList>

OpenFileDialog::OpenFileDialog(QWidget *owner, const QString &title, const QString &folder)
    : QFileDialog(owner, title)
{
    // The child template goes into the dialog's own layout, which only the
    // widget form has.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::HideNameFilterDetails);
    setDirectory(folder);
}

namespace {

// The child template's dialog, under the dialog's own controls across its
// whole width.
void addChildDialog(OpenFileDialog *dialog, QWidget *child)
{
    // A grid gets the child in a new bottom row spanning every column; any other layout just
    // appends it.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog->layout()))
        grid->addWidget(child, grid->rowCount(), 0, 1, grid->columnCount(), Qt::AlignLeft);
    else
        dialog->layout()->addWidget(child);
}

// The filter pairs as the file dialog's name filters, "text (patterns)".
QStringList nameFiltersFromFilterText(const QByteArray &filter)
{
    const QList<QByteArray> texts = filter.split('\0');
    QStringList filters;
    // Texts alternate label and patterns, and the loop stops at the first empty label or a label
    // with nothing after it; "Text\0*.txt;*.log\0\0" yields the single filter "Text (*.txt
    // *.log)".
    for (qsizetype i = 0; i + 1 < texts.size() && !texts[i].isEmpty(); i += 2) {
        QString patterns = QString::fromUtf8(texts[i + 1]);
        patterns.replace(u';', u' ');
        filters.append(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(texts[i]), patterns.trimmed()));
    }
    return filters;
}

} // namespace

BOOL GetOpenFileName(OPENFILENAME *ofn)
{
    OpenFileDialog dialog(ofn->hwndOwner, ofn->lpstrTitle, ofn->lpstrInitialDir);
    dialog.setFileMode(ofn->Flags & OFN_FILEMUSTEXIST ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = nameFiltersFromFilterText(ofn->lpstrFilter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // nFilterIndex counts from 1, with 0 treated as 1; an index past the end selects the first
        // filter.
        dialog.selectNameFilter(filters.value(qMax(ofn->nFilterIndex, 1) - 1, filters.constFirst()));
    }

    // The child is added even without a template, so the hook always receives a widget.
    auto *child = new QWidget(&dialog);
    DialogFontState fontState;
    const DialogTemplate *childTemplate =
        ofn->Flags & OFN_ENABLETEMPLATE ? FindDialogTemplate(ofn->lpTemplateName) : nullptr;
    if (childTemplate) {
        BuildDialogFromTemplate(child, *childTemplate);
        ApplyDialogFont(&fontState, nullptr, child, childTemplate->id, 96.0);
        child->setFixedSize(child->size());
    }
    addChildDialog(&dialog, child);

    const LPOFNHOOKPROC hook = ofn->Flags & OFN_ENABLEHOOK ? ofn->lpfnHook : nullptr;
    if (hook) {
        for (QWidget *control : DialogChildControls(child)) {
            if (auto *button = qobject_cast<QAbstractButton *>(control)) {
                // The control id goes in the low word and BN_CLICKED in the high word, the layout
                // of WM_COMMAND's wParam.
                const WPARAM id = WPARAM(GetDlgCtrlID(button)) | (BN_CLICKED << 16);
                QObject::connect(button, &QAbstractButton::clicked, &dialog, [=] {
                    hook(child, WM_COMMAND, id, reinterpret_cast<LPARAM>(button));
                });
            }
        }
        QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog, [&](const QString &path) {
            // Set before calling the hook so that CommDlg_OpenSave_GetFilePath inside the hook
            // returns the new path.
            dialog.selectedPath = path;
            OFNOTIFY notify{{&dialog, 0, CDN_SELCHANGE}, ofn};
            hook(child, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
        });
        // Sent once, before the dialog is shown, with the OPENFILENAME itself as lParam.
        hook(child, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(ofn));
    }

    // Cancelling, or accepting with nothing selected, returns FALSE and leaves lpstrFile
    // unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return FALSE;
    ofn->lpstrFile = dialog.selectedFiles().constFirst();
    return TRUE;
}

int CommDlg_OpenSave_GetFilePath(QWidget *openDialog, QString *path)
{
    const auto *dialog = qobject_cast<const OpenFileDialog *>(openDialog);
    // Before the first selection change, or for any widget that is not an OpenFileDialog, the path
    // is emptied and -1 returned.
    if (!dialog || dialog->selectedPath.isEmpty()) {
        path->clear();
        return -1;
    }
    *path = dialog->selectedPath;
    // Length plus one, so an 8-character path returns 9.
    return int(path->size()) + 1;
}

void Button_SetCheck(QWidget *button, int check)
{
    if (auto *box = qobject_cast<QAbstractButton *>(button))
        box->setChecked(check == BST_CHECKED);
}

int Button_GetCheck(QWidget *button)
{
    const auto *box = qobject_cast<const QAbstractButton *>(button);
    // A null or non-button widget reads as unchecked.
    return box && box->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

/*
 * Shows the open-file dialog on a QFileDialog in its widget form. GetOpenFileName maps the
 * OPENFILENAME's title, folder, filters and flags onto an OpenFileDialog and builds an optional
 * child template beneath its controls. It wires the hook to the child's button clicks, to
 * selection changes and to initialisation, and may place the frame beside a preview control of the
 * owner. The path of each new selection is stored in selectedPath, which
 * CommDlg_OpenSave_GetFilePath reads back. FrameBeside picks the frame position that hides least
 * of that preview.
 */
#include "platform/widgets/openfiledialog.h"

#include "platform/messages.h"
#include "platform/messagewindow.h"
#include "platform/widgets/dialogfont.h"
#include "platform/widgets/dialogtemplate.h"
#include "platform/widgets/windowplacement.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHeaderView>
#include <QStringList>
#include <QTreeView>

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
    // In a grid the child takes a new last row spanning every column; any other layout just
    // appends it.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog->layout()))
        grid->addWidget(child, grid->rowCount(), 0, 1, grid->columnCount(), Qt::AlignLeft);
    else
        dialog->layout()->addWidget(child);
}

// The filter pairs as the file dialog's name filters, "text (patterns)".
QStringList nameFiltersFromFilterText(const QByteArray &filter)
{
    // "Images\0*.png;*.jpg\0\0" splits into Images, *.png;*.jpg and empties, giving "Images (*.png
    // *.jpg)". Pairs are read until a text is empty or no patterns follow it.
    const QList<QByteArray> texts = filter.split('\0');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < texts.size() && !texts[i].isEmpty(); i += 2) {
        QString patterns = QString::fromUtf8(texts[i + 1]);
        patterns.replace(u';', u' ');
        filters.append(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(texts[i]), patterns.trimmed()));
    }
    return filters;
}

// The details list's size, type and date columns as wide as what they
// show; the name takes the rest.
void KeepColumnsWhole(QFileDialog *dialog)
{
    // The details view is looked up by object name; without it the columns are left as they are.
    auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!details)
        return;
    QHeaderView *header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

} // namespace

QPoint FrameBeside(const PlacementContext &context, const QRect &keep)
{
    const QSize frame = context.frame;
    const QRect area = context.workArea;
    const QPoint middle = keep.center();
    // Beside the area first, then below and above it; each centred on it and
    // kept on the screen.
    const QPoint wanted[] = {
        {keep.x() + keep.width() + kBesideGap, middle.y() - frame.height() / 2},
        {keep.x() - kBesideGap - frame.width(), middle.y() - frame.height() / 2},
        {middle.x() - frame.width() / 2, keep.y() + keep.height() + kBesideGap},
        {middle.x() - frame.width() / 2, keep.y() - kBesideGap - frame.height()},
    };
    QPoint best;
    qint64 leastHidden = -1;
    for (const QPoint &at : wanted) {
        const QPoint kept = KeptInside(QRect(at, frame), area);
        const QRect hidden = QRect(kept, frame).intersected(keep);
        // An empty intersection counts as 0; an overlap 40 wide and 300 high hides 12000.
        const qint64 hiddenArea = hidden.isEmpty() ? 0 : qint64(hidden.width()) * hidden.height();
        // A later candidate wins only when it hides strictly less, so ties keep the earlier one:
        // right before left, before below, before above.
        if (leastHidden < 0 || hiddenArea < leastHidden) {
            best = kept;
            leastHidden = hiddenArea;
        }
    }
    return best;
}

BOOL GetOpenFileName(OPENFILENAME *ofn)
{
    OpenFileDialog dialog(ofn->hwndOwner, ofn->lpstrTitle, ofn->lpstrInitialDir);
    dialog.setFileMode(ofn->Flags & OFN_FILEMUSTEXIST ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = nameFiltersFromFilterText(ofn->lpstrFilter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // nFilterIndex is 1-based, and 0 or below selects the first. An index past the list also
        // falls back to the first: with 3 filters, 5 looks up entry 4 and gets the default.
        dialog.selectNameFilter(filters.value(qMax(ofn->nFilterIndex, 1) - 1, filters.constFirst()));
    }

    // The child exists even without a template, so the hook always has a dialog, an empty one
    // then.
    auto *child = new QWidget(&dialog);
    DialogFontState fontState;
    const DialogTemplate *childTemplate =
        ofn->Flags & OFN_ENABLETEMPLATE ? FindDialogTemplate(ofn->lpTemplateName) : nullptr;
    if (childTemplate) {
        BuildDialogFromTemplate(child, *childTemplate);
        ApplyDialogFont(&fontState, nullptr, child, childTemplate->id, 96.0);
        // The size the child has after the font step is fixed, so the file dialog's layout cannot
        // stretch or squeeze it.
        child->setFixedSize(child->size());
    }
    addChildDialog(&dialog, child);

    const LPOFNHOOKPROC hook = ofn->Flags & OFN_ENABLEHOOK ? ofn->lpfnHook : nullptr;
    if (hook) {
        for (QWidget *control : DialogChildControls(child)) {
            if (auto *button = qobject_cast<QAbstractButton *>(control)) {
                // wParam holds the control id in the low word and BN_CLICKED in the high word;
                // since BN_CLICKED is 0, it is the id alone.
                const WPARAM id = WPARAM(GetDlgCtrlID(button)) | (BN_CLICKED << 16);
                QObject::connect(button, &QAbstractButton::clicked, &dialog,
                                 [=] { hook(child, WM_COMMAND, id, MessageParam::PointerLParam(button)); });
            }
        }
        // Captures by reference are sound here because the connection belongs to the dialog, which
        // ends when this function returns.
        QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog, [&](const QString &path) {
            // selectedPath is stored before the hook hears of the change, so a
            // CommDlg_OpenSave_GetFilePath call from the hook already reads the new path.
            dialog.selectedPath = path;
            OFNOTIFY notify{{&dialog, 0, CDN_SELCHANGE}, ofn};
            hook(child, WM_NOTIFY, 0, MessageParam::PointerLParam(&notify));
        });
        // WM_INITDIALOG comes after every connection is made and before exec shows the dialog.
        hook(child, WM_INITDIALOG, 0, MessageParam::PointerLParam(ofn));
    }

    KeepColumnsWhole(&dialog);
    if (ofn->hwndOwner && ofn->idKeepInSight != 0)
        if (QWidget *preview = GetDlgItem(ofn->hwndOwner, ofn->idKeepInSight)) {
            // Each selection is shown there: the dialog stays out of its way.
            const QPoint previewAt = preview->mapTo(ofn->hwndOwner->window(), QPoint(0, 0));
            const QSize previewSize = preview->size();
            SetFramePlacement(&dialog, [previewAt, previewSize](const PlacementContext &context) {
                return FrameBeside(context, QRect(context.ownerClient.topLeft() + previewAt, previewSize));
            });
        }
    // After Cancel, or with nothing selected, FALSE is returned and lpstrFile is left as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return FALSE;
    // Only the first selected file is returned.
    ofn->lpstrFile = dialog.selectedFiles().constFirst();
    return TRUE;
}

int CommDlg_OpenSave_GetFilePath(QWidget *openDialog, QString *path)
{
    const auto *dialog = qobject_cast<const OpenFileDialog *>(openDialog);
    // Gives -1 and clears path when the widget is not an OpenFileDialog or no entry has been
    // selected yet.
    if (!dialog || dialog->selectedPath.isEmpty()) {
        path->clear();
        return -1;
    }
    *path = dialog->selectedPath;
    // The length plus one, as a count with room for a terminating NUL: "/a/b" gives 5.
    return int(path->size()) + 1;
}

void Button_SetCheck(QWidget *button, int check)
{
    // Any value other than BST_CHECKED unchecks; a widget that is not a button is left alone.
    if (auto *box = qobject_cast<QAbstractButton *>(button))
        box->setChecked(check == BST_CHECKED);
}

int Button_GetCheck(QWidget *button)
{
    const auto *box = qobject_cast<const QAbstractButton *>(button);
    // A widget that is not a button reads as unchecked.
    return box && box->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

/*
 * Drives the main window's Qt file dialog from inside a test. InOpenDialog clicks a window button
 * that opens the dialog modally and runs the caller's steps inside the dialog's own event loop;
 * the other functions act on the dialog those steps are handed. They find the dialog's parts by
 * object name, type or label text, act through simulated mouse and key events, and poll with
 * QTest::qWaitFor for up to kWaitMs, because the file list fills in after the dialog shows.
 */
#include "tests/opendialog/opendialogdriver.h"

#include "platform/widgets/dialogtemplate.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Ten seconds, the limit for every poll here.
constexpr int kWaitMs = 10000;

} // namespace

bool InOpenDialog(CVidoriaDlg &window, int buttonId, const std::function<void(QFileDialog *)> &steps)
{
    // The flags are captured by reference: the timer fires from an event loop, either the modal
    // loop inside the click or the final wait, while this function is still running.
    bool shown = false;
    bool done = false;
    // The dialog runs its own loop inside the click; the steps run in it.
    QTimer::singleShot(0, &window, [&] {
        QFileDialog *dialog = nullptr;
        const bool up = QTest::qWaitFor(
            [&] {
                // Polled, because the dialog becomes the active modal widget only once the click
                // has started it.
                dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                return dialog && dialog->isVisible();
            },
            kWaitMs);
        if (up && QTest::qWaitForWindowExposed(dialog)) {
            shown = true;
            steps(dialog);
        }
        // If the steps left the dialog open, rejecting it ends its modal loop, so the click
        // returns.
        if (dialog && dialog->isVisible())
            dialog->reject();
        done = true;
    });
    QTest::mouseClick(GetDlgItem(&window, buttonId), Qt::LeftButton);
    // True only when the dialog appeared and the steps ran; false on a timeout or when no file
    // dialog came up.
    return QTest::qWaitFor([&] { return done; }, kWaitMs) && shown;
}

QAbstractItemView *ShownList(QFileDialog *dialog)
{
    // Takes the first visible item view whose object name ends in "View", since the dialog holds
    // more than one view.
    for (auto *view : dialog->findChildren<QAbstractItemView *>())
        if (view->isVisible() && view->objectName().endsWith(QLatin1String("View")))
            return view;
    return nullptr;
}

QModelIndex ListEntry(QFileDialog *dialog, const QString &name)
{
    // Polls until the listing has a row whose display text is exactly name; on a timeout the index
    // is invalid.
    QModelIndex entry;
    (void)QTest::qWaitFor(
        [&] {
            QAbstractItemView *view = ShownList(dialog);
            if (!view)
                return false;
            // The root index is the folder on show, and column 0 holds the file names.
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row) {
                const QModelIndex index = view->model()->index(row, 0, root);
                if (index.data().toString() == name) {
                    entry = index;
                    return true;
                }
            }
            return false;
        },
        kWaitMs);
    return entry;
}

QStringList ListedNames(QFileDialog *dialog, int atLeast)
{
    QStringList names;
    (void)QTest::qWaitFor(
        [&] {
            names.clear();
            if (QAbstractItemView *view = ShownList(dialog)) {
                const QModelIndex root = view->rootIndex();
                for (int row = 0; row < view->model()->rowCount(root); ++row)
                    names.append(view->model()->index(row, 0, root).data().toString());
            }
            // Waits for at least atLeast rows; on a timeout, whatever is listed by then is
            // returned.
            return names.size() >= atLeast;
        },
        kWaitMs);
    // Sorted so that callers can compare lists regardless of the model's order.
    names.sort();
    return names;
}

bool ClickEntry(QFileDialog *dialog, const QString &name)
{
    const QModelIndex entry = ListEntry(dialog, name);
    QAbstractItemView *view = ShownList(dialog);
    if (!entry.isValid() || !view)
        return false;
    // Scrolling first puts the entry's visual rect inside the viewport, so the click lands on the
    // entry.
    view->scrollTo(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    // Reports whether the click actually selected the entry.
    return view->selectionModel()->isSelected(entry);
}

QCheckBox *AutoPlayBox(QFileDialog *dialog)
{
    for (auto *box : dialog->findChildren<QCheckBox *>())
        if (box->text() == QLatin1String("Automatically play the selected Audio File"))
            return box;
    return nullptr;
}

void ClickAutoPlay(QFileDialog *dialog)
{
    QCheckBox *box = AutoPlayBox(dialog);
    // The dialog must have the box; it is clicked 6 pixels from its left edge at half its height.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void TypeFileName(QFileDialog *dialog, const QString &text)
{
    // fileNameEdit and buttonBox are the object names of these parts in Qt's own file dialog.
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    edit->setFocus();
    // Selecting everything first makes the typed text replace any name already in the field.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void PressOpen(QFileDialog *dialog)
{
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
}

#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CVidoriaDlg;
class QAbstractItemView;
class QCheckBox;
class QFileDialog;
class QModelIndex;

// Clicks the main window's browse button and runs steps in the open dialog
// it shows; a dialog the steps leave open is cancelled. False when no dialog
// came.
bool InOpenDialog(CVidoriaDlg &window, int buttonId, const std::function<void(QFileDialog *)> &steps);

// The view of the dialog's list the user sees (list or details).
QAbstractItemView *ShownList(QFileDialog *dialog);
// The entry of name in the list, once the dialog has read it; invalid when
// it never came.
QModelIndex ListEntry(QFileDialog *dialog, const QString &name);
// The names the list shows, sorted, once it shows at least atLeast of them.
QStringList ListedNames(QFileDialog *dialog, int atLeast);
// Clicks the entry of name in the dialog's list, as the mouse does; false
// when there is no such entry or the click did not select it.
bool ClickEntry(QFileDialog *dialog, const QString &name);

// The dialog's "Automatically play the selected Audio File" box, and a click on it.
QCheckBox *AutoPlayBox(QFileDialog *dialog);
void ClickAutoPlay(QFileDialog *dialog);

// Types text into the file name box (replacing what it holds), and presses Open.
void TypeFileName(QFileDialog *dialog, const QString &text);
void PressOpen(QFileDialog *dialog);

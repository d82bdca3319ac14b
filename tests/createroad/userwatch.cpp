/*
 * Stands in for the user in tests by filtering every application event and answering four kinds of
 * window when they are shown: build progress windows, completion dialogs, file dialogs and message
 * boxes. Each answer is queued with a zero-delay timer that has the window as its context, so it
 * runs once the window's modal loop is going and is dropped if the window is destroyed first. The
 * callbacks and the saveAs and cancel settings are read only when an answer runs, so a test sets
 * them before the dialog appears. Counters and recorded lists keep what was seen, for the test to
 * check afterwards.
 */
#include "tests/createroad/userwatch.h"

#include "platform/widgets/dialogtemplate.h"
#include "platform/messagebox.h"
#include "tests/encoding/encodingfixtures.h"
#include "ui/cvidoriavideobuildprogressdlg.h"
#include "ui/cvidoriavidoreelcompletedlg.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

UserWatch::UserWatch()
{
    // Filtering qApp sees the events of every object in the program, not just one window; the
    // destructor takes the filter off again.
    qApp->installEventFilter(this);
}

UserWatch::~UserWatch()
{
    qApp->removeEventFilter(this);
}

bool UserWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    // Every answer waits for the window's own loop, which starts right after.
    if (auto *progress = qobject_cast<CVidoriaVideoBuildProgressDlg *>(watched)) {
        ++progressWindows;
        // One flag per progress window, kept alive by the lambda that captures it, so the
        // under-way step fires once per window rather than on every percent update.
        auto underWay = std::make_shared<bool>(false);
        connect(progress, &CVidoriaVideoBuildProgressDlg::percentTextChanged, progress,
                [this, progress, underWay](const QString &text) {
                    percentTexts.append(text);
                    if (!encoderMark.isEmpty())
                        mostEncoders = qMax(mostEncoders, CountProcessesMentioning(encoderMark));
                    // A nonzero whole percent such as "12 %" matches and "0 %" does not, so the
                    // step waits until the percent first rises above zero.
                    static const QRegularExpression started(QStringLiteral("^[1-9]\\d* %$"));
                    if (*underWay || !started.match(text).hasMatch())
                        return;
                    *underWay = true;
                    QTimer::singleShot(0, progress, [this, progress] {
                        if (whenUnderWay)
                            whenUnderWay();
                        if (cancelWhenUnderWay)
                            progress->CancelButton()->click();
                    });
                });
        if (whenProgressShown)
            whenProgressShown();
    } else if (auto *complete = qobject_cast<CVidoriaVidoreelCompleteDlg *>(watched)) {
        ++completionDialogs;
        QTimer::singleShot(0, complete, [this, complete] {
            if (whenCompletionShown)
                whenCompletionShown();
            // The callback may already have closed the dialog, so Cancel is clicked only if the
            // dialog is still showing.
            if (complete->isVisible())
                qobject_cast<QPushButton *>(GetDlgItem(complete, IDCANCEL))->click();
        });
    } else if (auto *dialog = qobject_cast<QFileDialog *>(watched)) {
        OnSaveDialog(dialog);
    } else if (auto *box = qobject_cast<QMessageBox *>(watched)) {
        ++replaceQuestions;
        QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Yes)->click(); });
    }
    // Returning false lets every event go on to its target; the watch only observes and answers
    // later.
    return false;
}

void UserWatch::OnSaveDialog(QFileDialog *dialog)
{
    const auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    saveDialogs.append({dialog->directory().absolutePath(), nameEdit ? nameEdit->text() : QString(),
                        dialog->nameFilters(), dialog->defaultSuffix()});
    QTimer::singleShot(0, dialog, [this, dialog] {
        if (saveAsChoice.isEmpty()) {
            dialog->reject();
            return;
        }
        if (!saveAsFilter.isEmpty()) {
            // Through the type list, as the user picks it.
            auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            // MatchStartsWith lets saveAsFilter give just the start of a filter's text; no combo
            // box or no match leaves the file type as it was.
            const int index = types ? types->findText(saveAsFilter, Qt::MatchStartsWith) : -1;
            if (index >= 0) {
                types->setCurrentIndex(index);
                // setCurrentIndex alone does not emit activated, so both signals are emitted to
                // make the dialog react as it would to a real pick.
                emit types->activated(index);
                emit types->textActivated(types->itemText(index));
            }
        }
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(saveAsChoice);
        static_cast<QDialog *>(dialog)->accept();
    });
}

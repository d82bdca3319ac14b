/*
 * Helpers that act as the user at the main window: dropping files on a widget, clicking Create,
 * reading the clipboard and decoding a video's first frame with the encoder. UserWatch filters the
 * Show event of every object in the application while it lives. It tells the progress window, the
 * completion dialog, the file dialog and message boxes apart by type, counts each one and answers
 * it through a zero-delay timer. Its public fields are set before the windows open and read after
 * they close.
 */
#include "tests/support/mainwindowsupport.h"

#include "platform/messagebox.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"
#include "tests/encoding/encodingfixtures.h"
#include "ui/cvidoriavideobuildprogressdlg.h"
#include "ui/cvidoriavidoreelcompletedlg.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

void DropFiles(QWidget *target, const QStringList &paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    // The enter goes before the drop, the order the desktop uses, so code run on entering sees the
    // same urls; sendEvent delivers at once, so the stack-held data outlives both events.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

void PressCreate(CVidoriaDlg &window)
{
    QTest::mouseClick(GetDlgItem(&window, IDC_CREATE), Qt::LeftButton);
}

QString ClipboardText()
{
    return QGuiApplication::clipboard()->text();
}

QImage FirstVideoFrame(const QString &video, const QString &folder)
{
    // The frame is named after the video, so "/v/clip.mp4" decoded into "/t" becomes
    // "/t/clip.mp4.png"; -y writes over a frame left there by an earlier call.
    const QString frame = QDir(folder).filePath(QFileInfo(video).fileName() + QStringLiteral(".png"));
    if (RunProgram(EncoderPath(),
                   {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-i"),
                    QStringLiteral("file:") + video, QStringLiteral("-frames:v"), QStringLiteral("1"),
                    QStringLiteral("file:") + frame})
        != 0)
        return QImage();
    // Any nonzero exit status gives a null image; a decoded frame is converted to RGB32 so pixels
    // compare as plain 32-bit values.
    return QImage(frame).convertToFormat(QImage::Format_RGB32);
}

UserWatch::UserWatch()
{
    // Installed on the application, so it also sees windows created after this point; the
    // QApplication must already exist.
    qApp->installEventFilter(this);
}

UserWatch::~UserWatch()
{
    qApp->removeEventFilter(this);
}

bool UserWatch::eventFilter(QObject *watched, QEvent *event)
{
    // Returning false lets every event through unchanged, so the windows behave as if unwatched.
    if (event->type() != QEvent::Show)
        return false;
    // Every answer waits for the window's own loop, which starts right after.
    if (auto *progress = qobject_cast<CVidoriaVideoBuildProgressDlg *>(watched)) {
        ++progressWindows;
        // Each progress window gets its own flag, shared by all copies of the handler, so only the
        // first matching text acts.
        auto underWay = std::make_shared<bool>(false);
        connect(progress, &CVidoriaVideoBuildProgressDlg::percentTextChanged, progress,
                [this, progress, underWay](const QString &text) {
                    percentTexts.append(text);
                    // mostEncoders keeps the highest count seen at any update; an empty mark skips
                    // the count.
                    if (!encoderMark.isEmpty())
                        mostEncoders = qMax(mostEncoders, CountProcessesMentioning(encoderMark));
                    // "0 %" and "" do not match, while "3 %" and "42 %" do, so the actions wait
                    // for the first nonzero percent.
                    static const QRegularExpression started(QStringLiteral("^[1-9]\\d* %$"));
                    if (*underWay || !started.match(text).hasMatch())
                        return;
                    *underWay = true;
                    // Queued rather than run inside the signal, so the emitter's handler has
                    // returned first; with progress as context, the call is dropped if the window
                    // is already destroyed.
                    QTimer::singleShot(0, progress, [this, progress] {
                        if (whenUnderWay)
                            whenUnderWay();
                        if (cancelWhenUnderWay)
                            progress->CancelButton()->click();
                    });
                });
        // Runs inside the Show event, before any percent text arrives.
        if (whenProgressShown)
            whenProgressShown();
    } else if (auto *complete = qobject_cast<CVidoriaVidoreelCompleteDlg *>(watched)) {
        ++completionDialogs;
        QTimer::singleShot(0, complete, [this, complete] {
            if (whenCompletionShown)
                whenCompletionShown();
            // A callback that already closed the dialog leaves nothing to click.
            if (complete->isVisible())
                qobject_cast<QPushButton *>(GetDlgItem(complete, IDCANCEL))->click();
        });
    } else if (auto *dialog = qobject_cast<QFileDialog *>(watched)) {
        OnSaveDialog(dialog);
    } else if (auto *box = qobject_cast<QMessageBox *>(watched)) {
        // Any message box at all is counted here and answered Yes.
        ++replaceQuestions;
        QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Yes)->click(); });
    }
    return false;
}

void UserWatch::OnSaveDialog(QFileDialog *dialog)
{
    // The name field is found by its object name; when there is none, the noted name is empty.
    const auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    saveDialogs.append({dialog->directory().absolutePath(), nameEdit ? nameEdit->text() : QString(),
                        dialog->nameFilters(), dialog->defaultSuffix()});
    QTimer::singleShot(0, dialog, [this, dialog] {
        // An empty choice rejects the dialog, as Cancel would.
        if (saveAsChoice.isEmpty()) {
            dialog->reject();
            return;
        }
        if (!saveAsFilter.isEmpty()) {
            // Through the type list, as the user picks it.
            auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            // A filter "PNG" picks the first entry starting with it, such as "PNG files (*.png)";
            // -1 leaves the type list as it was.
            const int index = types ? types->findText(saveAsFilter, Qt::MatchStartsWith) : -1;
            if (index >= 0) {
                types->setCurrentIndex(index);
                // setCurrentIndex alone emits only currentIndexChanged, so the user signals are
                // emitted by hand for the dialog to react as to a real pick.
                emit types->activated(index);
                emit types->textActivated(types->itemText(index));
            }
        }
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(saveAsChoice);
        static_cast<QDialog *>(dialog)->accept();
    });
}

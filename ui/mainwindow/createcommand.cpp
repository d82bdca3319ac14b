// The main window: the output path, Save As and the create request.
#include "core/encoding/buildresult.h"
#include "core/encoding/createrequest.h"
#include "core/encoding/createroad.h"
#include "core/filefunctions.h"
#include "core/paths.h"
#include "platform/messageboxf.h"
#include "platform/widgets/savefiledialog.h"
#include "ui/cvidoriavideobuildprogressdlg.h"
#include "ui/cvidoriavidoreelcompletedlg.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

const SaveFileFilter kWebmFilter{QStringLiteral("WebM Files (webm)"), QStringLiteral("*.webm")};
const SaveFileFilter kMpegFilter{QStringLiteral("MPEG-1 Facebook Compatible (mpg)"), QStringLiteral("*.mpg")};

} // namespace

void CVidoriaDlg::OnSaveAs()
{
    const QString text = pathEdit->text();
    const int separator = int(text.lastIndexOf(kPathSeparator));
    const QString initialFolder = separator < 0 ? text : GetDirectoryPart(text);
    const bool mpeg = GetExtension(text) == QLatin1String("mpg");
    const QString chosen = GetSaveFileName(
        this, QStringLiteral("Save Vidoreel As..."), initialFolder, GetBaseName(text),
        mpeg ? QList<SaveFileFilter>{kMpegFilter, kWebmFilter} : QList<SaveFileFilter>{kWebmFilter, kMpegFilter},
        mpeg ? QStringLiteral("mpg") : QStringLiteral("webm"));
    if (chosen.isEmpty())
        return;
    pathEdit->setText(chosen);
    // The dialog has asked about an existing file already.
    pathTypedByHand = 0;
}

void CVidoriaDlg::OnPathChanged()
{
    pathTypedByHand = 1;
}

void CVidoriaDlg::OnCreateVideo()
{
    // One request at a time: the first one's windows keep the user from this
    // one, but a click already on its way must not start a second encoder.
    if (creating)
        return;
    QScopedValueRollback<bool> running(creating, true);
    closeAskedWhileCreating = false;
    // A close asked for meanwhile ends the window once the request is over.
    const auto endIfClosed = qScopeGuard([this] {
        if (closeAskedWhileCreating)
            done(IDCANCEL);
    });

    const QString outputPath = pathEdit->text();
    if (pathTypedByHand == 1 && FileExists(outputPath)
        && MessageBoxF(this, QStringLiteral("Create Vidoreel..."), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2,
                       "%s already exists.\nDo you want to replace it?", outputPath)
            == IDNO)
        return;
    if (closeAskedWhileCreating)
        return;
    pathTypedByHand = 0;

    const CreateOutcome outcome = road.CreateVideo(this, outputPath);
    if (IsOutputPathProblem(outcome.problem)) {
        pathEdit->setFocus();
        // Selecting all leaves the caret at the end, in view.
        pathEdit->selectAll();
    }
    if (outcome.problem != CREATE_OK)
        return;

    switch (outcome.result) {
    case BUILD_DONE:
        pathTypedByHand = 1;
        CopyToClipboard(outputPath);
        if (!closeAskedWhileCreating) {
            CVidoriaVidoreelCompleteDlg complete(outputPath, this);
            QScopedValueRollback<CVidoriaVidoreelCompleteDlg *> shown(runningCompletion, &complete);
            complete.DoModal();
        }
        break;
    case BUILD_CANCELED:
        // The job has removed what it wrote and left any older file of that
        // name as it was: there is nothing of this run to delete.
        break;
    case BUILD_PERMISSION_DENIED:
        // The road has told the user.
        pathTypedByHand = 1;
        break;
    case BUILD_FAILED:
        // The progress window has told why; whatever stands at the path now
        // is not this run's video, so replacing it is asked again.
        pathTypedByHand = 1;
        break;
    }
}

int CVidoriaDlg::RunBuildProgress(const QString &picture, const QString &audio, double duration, const QString &output)
{
    OnStopPlayback();
    CVidoriaVideoBuildProgressDlg progress(picture, audio, duration, output, this);
    QScopedValueRollback<CVidoriaVideoBuildProgressDlg *> shown(runningBuild, &progress);
    return progress.DoModal();
}

bool CVidoriaDlg::DeferCloseToCreate()
{
    if (!creating)
        return false;
    // The job ends first, removing what it wrote; the window follows.
    closeAskedWhileCreating = true;
    if (runningBuild)
        runningBuild->OnCancelBuild();
    if (runningCompletion)
        runningCompletion->reject();
    return true;
}

#include "tests/drive/drivecommands.h"
#include "ui/cvidoriavidoreelcompletedlg.h"

// The completion dialog for a made video, as the create request shows it;
// its buttons act for real.
static DriveCommandRegistration complete("complete", "complete VIDEO", [](const QStringList &args) {
    const QStringList positional = DrivePositional(args);
    if (positional.size() != 1)
        return -1;
    CVidoriaVidoreelCompleteDlg dialog(positional[0]);
    dialog.DoModal();
    DrivePrint(QStringLiteral("complete: closed"));
    return 0;
});

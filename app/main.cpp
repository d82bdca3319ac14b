#include "app/cvidoriaapp.h"
#include "platform/terminationsignals.h"
#include "platform/widgets/displayapplication.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before the first working file: an end asked for from now on waits
    // for the event loop, which removes what was made.
    InstallTerminationHandling();
    theApp.StartBeforeDisplay();
    const std::unique_ptr<QApplication> app = MakeDisplayApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vidoria"));
    QGuiApplication::setDesktopFileName(QStringLiteral(VIDORIA_APP_ID));
    InstallTerminationHandling();
    theApp.InitInstance();
    return theApp.ExitInstance();
}

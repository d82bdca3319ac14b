#include "app/cvidoriaapp.h"
#include "platform/terminationsignals.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vidoria"));
    QGuiApplication::setDesktopFileName(QStringLiteral(VIDORIA_APP_ID));
    InstallTerminationHandling();
    theApp.InitInstance();
    return theApp.ExitInstance();
}

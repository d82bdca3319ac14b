#include "app/cvidoriaapp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vidoria"));
    theApp.InitInstance();
    return theApp.ExitInstance();
}

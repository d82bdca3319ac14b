#include "app/cvidoriaapp.h"

#include "core/appsettings.h"
#include "platform/widgets/desktopservices.h"
#include "ui/cvidoriadlg.h"

CVidoriaApp theApp;

BOOL CVidoriaApp::InitInstance()
{
    // Drag and drop and the picture decoders need no start-up of their own here.
    InstallDesktopServices();
    if (!ReadStartupSettings())
        return FALSE;

    CVidoriaDlg dlg;
    dlg.DoModal();
    return FALSE;
}

int CVidoriaApp::ExitInstance()
{
    return 0;
}

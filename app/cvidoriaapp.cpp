#include "cvidoriaapp.h"

#include "appsettings.h"
#include "cvidoriadlg.h"

CVidoriaApp theApp;

BOOL CVidoriaApp::InitInstance()
{
    // Drag and drop and the picture decoders need no start-up of their own here.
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

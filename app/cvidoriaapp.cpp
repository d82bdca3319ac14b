#include "app/cvidoriaapp.h"

#include "core/appsettings.h"
#include "core/picture/picturefile.h"
#include "platform/instancerecord.h"
#include "platform/widgets/desktopservices.h"
#include "ui/cvidoriadlg.h"

CVidoriaApp theApp;

BOOL CVidoriaApp::InitInstance()
{
    // First of all, before this run makes a working file of its own.
    StartInstanceRecord();
    // Drag and drop needs no start-up of its own here.
    StartPictureReading();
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

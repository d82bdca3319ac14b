#include "app/cvidoriaapp.h"

#include "core/appsettings.h"
#include "core/audiostartup.h"
#include "core/fontlist.h"
#include "core/picture/blankcanvases.h"
#include "core/picture/picturefile.h"
#include "platform/instancerecord.h"
#include "platform/widgets/desktopservices.h"
#include "ui/mainwindow/cvidoriadlg.h"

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
    // The image tool's start-up work runs while the window is being built;
    // the window collects it at the steps that report on it, so its messages
    // and their order stay those of the steps.
    StartBlankCanvases();
    StartFontList();
    // So does the loading of the sound output, which the window's start of
    // the audio library waits for. Begun after the tools have started: a
    // child forked while another thread loads libraries must not need the
    // loader before it runs its tool.
    PrepareAudioLibraryStart();
    {
        CVidoriaDlg dlg;
        dlg.EndProgramWithWindow();
        dlg.DoModal();
    }
    // A window that ended before it needed the list.
    EndStartedFontList();
    return FALSE;
}

int CVidoriaApp::ExitInstance()
{
    return 0;
}

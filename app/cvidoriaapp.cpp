#include "app/cvidoriaapp.h"

#include "core/appsettings.h"
#include "core/audiostartup.h"
#include "core/fontlist.h"
#include "core/picture/blankcanvases.h"
#include "core/picture/picturefile.h"
#include "platform/instancerecord.h"
#include "platform/messageboxf.h"
#include "platform/widgets/desktopservices.h"
#include "ui/mainwindow/cvidoriadlg.h"

CVidoriaApp theApp;

void CVidoriaApp::StartBeforeDisplay()
{
    // A missing folder is made, and reported on, by InitInstance alone: a
    // program that finds no display must leave nothing behind.
    if (!SettingsFolderExists())
        return;
    // First of all, before this run makes a working file of its own.
    StartInstanceRecord();
    ReadSettingsAndStartRuns();
}

void CVidoriaApp::ReadSettingsAndStartRuns()
{
    if (!ReadStartupSettingsQuietly(&settingsFailure)) {
        settings = Settings::Failed;
        return;
    }
    settings = Settings::Read;
    // The image tool's start-up work runs while the window is being built;
    // the window collects it at the steps that report on it, so its messages
    // and their order stay those of the steps.
    StartBlankCanvases();
    StartFontList();
}

BOOL CVidoriaApp::InitInstance()
{
    StartInstanceRecord();
    // Drag and drop needs no start-up of its own here.
    StartPictureReading();
    InstallDesktopServices();
    if (settings == Settings::NotRead)
        ReadSettingsAndStartRuns();
    if (settings == Settings::Failed) {
        MessageBoxF(nullptr, QStringLiteral("Vidoria"), MB_OK | MB_ICONERROR, "%s", settingsFailure);
        return FALSE;
    }
    {
        CVidoriaDlg dlg;
        dlg.EndProgramWithWindow();
        // The sound output loads beside the window's start, which waits for
        // it when it starts the audio library; begun after the window is made
        // so that its loading does not hold up the libraries the window's
        // icon and skin need.
        PrepareAudioLibraryStart();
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

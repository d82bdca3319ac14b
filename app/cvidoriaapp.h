#pragma once

#include "platform/wintypes.h"

#include <QString>

// The application object: start-up checks, then the main window, modally.
class CVidoriaApp
{
public:
    // Before the display is reached: where the settings can already be there,
    // reads them and checks the tools, and on success starts the image tool's
    // start-up runs, which then go on while the display is connected and the
    // window is built. Shows nothing: InitInstance reports on each at its step.
    void StartBeforeDisplay();
    // Always FALSE: the main window's own loop is the program's main loop.
    BOOL InitInstance();
    int ExitInstance();

private:
    // Reads the settings and checks the tools, keeping a failure's message
    // for InitInstance to show; on success starts the start-up runs.
    void ReadSettingsAndStartRuns();

    enum class Settings { NotRead, Read, Failed };
    Settings settings = Settings::NotRead;
    QString settingsFailure;
};

extern CVidoriaApp theApp;

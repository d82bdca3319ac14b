#pragma once

#include "platform/wintypes.h"

// The application object: start-up checks, then the main window, modally.
class CVidoriaApp
{
public:
    // Always FALSE: the main window's own loop is the program's main loop.
    BOOL InitInstance();
    int ExitInstance();
};

extern CVidoriaApp theApp;

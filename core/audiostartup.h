#pragma once

// Starts the audio library as the main window does: the default output
// device at 44100 Hz with window as its owner, then the AAC, AC-3, WMA, FLAC
// and CD plug-ins (a plug-in that cannot load is left out). 0 when the
// library runs, also when it had been started already; else the library's
// error code.
int StartAudioLibrary(void *window);

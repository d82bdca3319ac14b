#pragma once

#include <QString>

// The loaded audio library is not version 2.4.
constexpr int AUDIO_START_WRONG_VERSION = -100;

// Starts the audio library as the main window does: checks that it is version
// 2.4, opens the default output device at 44100 Hz with window as its owner,
// then loads the AAC, AC-3, WMA, FLAC and CD plug-ins (one that cannot load is
// left out). 0 when the library runs; a library started already by this
// process counts as running, since the library is process-wide here and a
// window may be built again in one process. Else AUDIO_START_WRONG_VERSION or
// the library's error code.
int StartAudioLibrary(void *window);

// Begins the part of the audio library's start that needs no window (loading
// the sound output) beside the rest of the program's start-up; the later
// StartAudioLibrary waits for it.
void PrepareAudioLibraryStart();

// The message for a result of StartAudioLibrary other than 0.
QString AudioStartFailureMessage(int result);
// The text of an initialisation error code; empty for a code it does not know.
QString AudioInitErrorText(int code);

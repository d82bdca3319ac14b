/*
 * Starts the audio library and turns its failure codes into messages. StartAudioLibrary returns 0,
 * AUDIO_START_WRONG_VERSION or the library's error code. AudioStartFailureMessage maps the last
 * two to text, using AudioInitErrorText for error codes.
 */
#include "core/audiostartup.h"

#include "platform/audio/bass.h"
#include "platform/audio/sounddevice.h"

int StartAudioLibrary(void *window)
{
    // The high 16 bits of the reported version are compared with the header's version constant.
    if ((BASS_GetVersion() >> 16) != BASSVERSION)
        return AUDIO_START_WRONG_VERSION;
    if (!BASS_Init(-1, 44100, 0, window, nullptr)) {
        const int error = BASS_ErrorGetCode();
        // A device that is already initialised counts as success, so start-up goes on to load the
        // plug-ins.
        if (error != BASS_ERROR_ALREADY)
            return error;
    }
    for (const char *plugin : {"bass_aac.dll", "bass_ac3.dll", "basswma.dll", "bassflac.dll", "basscd.dll"})
        BASS_PluginLoad(plugin, 0);
    return 0;
}

void PrepareAudioLibraryStart()
{
    PreloadSoundDevice();
}

QString AudioInitErrorText(int code)
{
    const char *format = nullptr;
    switch (code) {
    case 1: format = "%d - There is insufficient memory."; break;
    case 3: format = "%d - There is no available device driver - the device may already be in use."; break;
    case 6: format = "%d - The specified format is not supported by the device."; break;
    case 14: format = "%d - The device has already been initialized."; break;
    case 21: format = "%d - The device has no 3D support."; break;
    case 23:
        format = "%d - The device number specified is invalid (is there a sound card on this system, and are its "
                 "drivers installed?)";
        break;
    case -1: format = "%d - General audio initialization problem."; break;
    }
    return format ? QString::asprintf(format, code) : QString();
}

QString AudioStartFailureMessage(int result)
{
    if (result == AUDIO_START_WRONG_VERSION)
        return QStringLiteral("An incorrect version of BASS was loaded");
    return QStringLiteral("Sorry, but the audio device could not be initialized.  Error was: %1")
        .arg(AudioInitErrorText(result));
}

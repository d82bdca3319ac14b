#include "core/audiostartup.h"

#include "platform/audio/bass.h"

int StartAudioLibrary(void *window)
{
    if (!BASS_Init(-1, 44100, 0, window, nullptr)) {
        const int error = BASS_ErrorGetCode();
        if (error != BASS_ERROR_ALREADY)
            return error;
    }
    for (const char *plugin : {"bass_aac.dll", "bass_ac3.dll", "basswma.dll", "bassflac.dll", "basscd.dll"})
        BASS_PluginLoad(plugin, 0);
    return 0;
}

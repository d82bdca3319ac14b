#include "audioprobe.h"

// No audio library is linked in yet, so no file can be opened as audio.
const BASS_CHANNELINFO *ProbeAudioFile(const QString &, double *)
{
    return nullptr;
}

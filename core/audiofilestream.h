#pragma once

#include "platform/audio/bass.h"

#include <QString>

// Opens path as a playable stream of the audio library, with the creation
// call its file name's extension chooses (any case): "wma" the WMA add-on,
// "cda" the CD add-on, "flac" the FLAC add-on, anything else the generic call.
// The probe and the preview player both open files here, so a file the probe
// accepts is one the player can open. 0 when the file is refused.
HSTREAM CreateAudioFileStream(const QString &path);

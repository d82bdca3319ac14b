#pragma once

#include "platform/audio/bass.h"

#include <QString>

// The channel information of an audio file the audio library can open, with
// its duration in seconds through duration (when given; 0 when the length is
// unknown); null when the file cannot be opened as audio. Each call overwrites
// what the last one returned. The audio library must have been started.
const BASS_CHANNELINFO *ProbeAudioFile(const QString &path, double *duration);

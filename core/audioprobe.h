#pragma once

#include <QString>

struct BASS_CHANNELINFO;

// The channel information of an audio file the audio library can open, with
// its duration in seconds through duration (when given); null when the file
// cannot be opened as audio. Each call overwrites what the last one returned.
const BASS_CHANNELINFO *ProbeAudioFile(const QString &path, double *duration);

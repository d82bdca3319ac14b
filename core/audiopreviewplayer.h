#pragma once

#include "platform/audio/bass.h"

#include <QString>

// The one player through which the user hears the chosen or dragged audio
// file. The main window plays and pauses stream itself.
class AudioPreviewPlayer
{
public:
    explicit AudioPreviewPlayer(float volume);
    ~AudioPreviewPlayer();
    AudioPreviewPlayer(const AudioPreviewPlayer &) = delete;
    AudioPreviewPlayer &operator=(const AudioPreviewPlayer &) = delete;

    // 0 when the file was opened (not playing yet), 1 when it was not; the
    // stream held before is freed either way.
    int Open(const QString &path);
    // Stops and rewinds to the beginning.
    void Stop();
    // Stops and frees the stream held, if any, and forgets its file: the
    // player is empty again, as before its first Open.
    void Close();

    HSTREAM stream = 0;
    QString path;
    float volume;

private:
    // Stops and frees the stream held, if any.
    void FreeStream();
};

extern AudioPreviewPlayer *g_pAudioPreviewPlayer;

// "H:MM:SS.mmm", hours not padded.
QString FormatDuration(double seconds);

/*
 * Owns at most one audio library stream for previewing. Open frees the old stream before creating
 * a new one, and FreeStream stops a stream before freeing it.
 */
#include "core/audiopreviewplayer.h"

#include "core/audiofilestream.h"

#include <climits>
#include <cmath>

AudioPreviewPlayer *g_pAudioPreviewPlayer = nullptr;

AudioPreviewPlayer::AudioPreviewPlayer(float v)
    : volume(v)
{
}

AudioPreviewPlayer::~AudioPreviewPlayer()
{
    FreeStream();
}

void AudioPreviewPlayer::FreeStream()
{
    if (stream) {
        Stop();
        BASS_StreamFree(stream);
        stream = 0;
    }
}

void AudioPreviewPlayer::Close()
{
    FreeStream();
    path.clear();
}

int AudioPreviewPlayer::Open(const QString &newPath)
{
    FreeStream();

    const HSTREAM opened = CreateAudioFileStream(newPath);
    if (!opened)
        return 1;

    // The stored volume is applied to each newly opened stream.
    BASS_ChannelSetAttribute(opened, BASS_ATTRIB_VOL, volume);
    stream = opened;
    path = newPath;
    return 0;
}

void AudioPreviewPlayer::Stop()
{
    BASS_ChannelStop(stream);
    BASS_ChannelSetPosition(stream, 0, BASS_POS_BYTE);
}

QString FormatDuration(double x)
{
    // Out of the range of int the casts below are undefined.
    if (!std::isfinite(x) || x < 0)
        x = 0;
    x = std::fmin(x, double(INT_MAX));
    const int s = int(x);
    const int hours = s / 3600;
    // Minutes come from the seconds left after whole hours. For 3725.5 this gives hours 1, minutes
    // int(125.5)/60 = 2, seconds 5 and milliseconds 500, so the text is "1:02:05.500".
    const int minutes = int(x - hours * 3600.0) / 60;
    const int seconds = s % 60;
    const int milliseconds = int((x - s) * 1000);
    return QString::asprintf("%d:%02d:%02d.%03d", hours, minutes, seconds, milliseconds);
}

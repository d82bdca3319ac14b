#include "core/audioprobe.h"

#include "core/audiofilestream.h"

namespace {

BASS_CHANNELINFO channelInfo;
// The record outlives the stream it describes, so it keeps its own copy of
// the file name instead of pointing into the freed stream.
QByteArray channelFileName;

} // namespace

const BASS_CHANNELINFO *ProbeAudioFile(const QString &path, double *duration)
{
    channelInfo = BASS_CHANNELINFO{};
    if (path.size() < 5)
        return nullptr;

    const HSTREAM stream = CreateAudioFileStream(path);
    if (!stream)
        return nullptr;

    BASS_ChannelGetInfo(stream, &channelInfo);
    channelFileName = channelInfo.filename ? QByteArray(channelInfo.filename) : QByteArray();
    channelInfo.filename = channelInfo.filename ? channelFileName.constData() : nullptr;
    QWORD length = BASS_ChannelGetLength(stream, BASS_POS_BYTE);
    if (length == ~QWORD(0))
        length = 0;
    const double seconds = BASS_ChannelBytes2Seconds(stream, length);
    if (duration)
        *duration = seconds;
    BASS_StreamFree(stream);
    return &channelInfo;
}

#include "core/audioprobe.h"

#include <QFile>

namespace {

BASS_CHANNELINFO channelInfo;
// The record outlives the stream it describes, so it keeps its own copy of
// the file name instead of pointing into the freed stream.
QByteArray channelFileName;

// The first occurrence of ending in path, and only that one, must end it.
bool firstOccurrenceEnds(const QString &path, const QString &ending)
{
    const int at = path.indexOf(ending, 0, Qt::CaseSensitive);
    return at >= 0 && at + ending.size() == path.size();
}

} // namespace

const BASS_CHANNELINFO *ProbeAudioFile(const QString &path, double *duration)
{
    channelInfo = BASS_CHANNELINFO{};
    if (path.size() < 5)
        return nullptr;

    const QByteArray name = QFile::encodeName(path);
    HSTREAM stream;
    if (firstOccurrenceEnds(path, QStringLiteral(".cda")))
        stream = BASS_CD_StreamCreateFile(name.constData(), 0);
    else if (firstOccurrenceEnds(path, QStringLiteral(".flac")))
        stream = BASS_FLAC_StreamCreateFile(FALSE, name.constData(), 0, 0, 0);
    else
        stream = BASS_StreamCreateFile(FALSE, name.constData(), 0, 0, 0);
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

/*
 * Opens the file through the loaded FFmpeg libraries, with only the file protocol allowed, and
 * picks the best video stream. It reads every packet of that stream without decoding, keeping the
 * latest timestamp plus duration. The result is that end minus the stream's start time, turned
 * into seconds by the stream's time base. Every other stream is set to be discarded, so the
 * demuxer skips its packets.
 */
#include "platform/videostreamend.h"

#include "platform/media/ffmpeglibraries.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

bool ReadVideoStreamEnd(const QString &path, double *seconds)
{
    const FfmpegLibraries *ff = Ffmpeg();
    if (!ff)
        return false;
    AVFormatContext *format = ff->avformat_alloc_context();
    if (!format)
        return false;
    format->protocol_whitelist = ff->av_strdup("file");
    // The absolute path after a "file:" prefix keeps a name with a colon from being read as some
    // other protocol.
    const QByteArray url = "file:" + QFile::encodeName(QFileInfo(path).absoluteFilePath());
    if (ff->avformat_open_input(&format, url.constData(), nullptr, nullptr) < 0)
        return false; // the failed open freed the context
    bool found = false;
    int64_t end = 0;
    // A file cut short may not give full stream information; its packets still count.
    ff->avformat_find_stream_info(format, nullptr);
    const int index = ff->av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index >= 0) {
        for (unsigned i = 0; i < format->nb_streams; ++i)
            format->streams[i]->discard = int(i) == index ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
        if (AVPacket *packet = ff->av_packet_alloc()) {
            // A file cut short ends early; how far it got is what counts.
            while (ff->av_read_frame(format, packet) >= 0) {
                const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
                if (packet->stream_index == index && ts != AV_NOPTS_VALUE) {
                    // A negative duration counts as none.
                    const int64_t packetEnd = ts + std::max<int64_t>(packet->duration, 0);
                    end = found ? std::max(end, packetEnd) : packetEnd;
                    found = true;
                }
                ff->av_packet_unref(packet);
            }
            ff->av_packet_free(&packet);
        }
        const AVStream *stream = format->streams[index];
        // A missing start time counts as 0. For example, a last packet at pts 90000 with duration
        // 3000, start 0 and time base 1/90000 gives 93000 ticks, or about 1.033 seconds; the
        // result never drops below 0.
        const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        *seconds = found ? std::max(0.0, double(end - start) * av_q2d(stream->time_base)) : 0.0;
    }
    ff->avformat_close_input(&format);
    // Success depends only on finding a video stream, even when no packet had a timestamp.
    return index >= 0;
}

#include "audiodecoder.h"

#include "bass.h"

#include <QList>

#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace {

// Below this the demuxer only guessed from the file name or a stray sync
// word: text, pictures and random bytes with an audio extension end up here.
constexpr int MinimumProbeScore = AVPROBE_SCORE_EXTENSION / 2 - 1;

// The decoder gets this many packets to give its first samples before the
// file counts as not audio.
constexpr int FirstFramePacketLimit = 64;

} // namespace

AudioDecoder::~AudioDecoder()
{
    swr_free(&converter);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
}

int AudioDecoder::openContainer(const QByteArray &path)
{
    // A file that cannot be read is told apart from one that is not audio.
    struct stat st;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    const bool readable = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (fd >= 0)
        ::close(fd);
    if (!readable)
        return BASS_ERROR_FILEOPEN;
    if (avformat_open_input(&format, path.constData(), nullptr, nullptr) < 0) {
        format = nullptr;
        return BASS_ERROR_FILEFORM;
    }
    if (format->probe_score < MinimumProbeScore)
        return BASS_ERROR_FILEFORM;
    if (avformat_find_stream_info(format, nullptr) < 0)
        return BASS_ERROR_FILEFORM;
    streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (streamIndex < 0)
        return BASS_ERROR_FILEFORM;
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = int(i) == streamIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    const AVCodecParameters *par = format->streams[streamIndex]->codecpar;
    rate = par->sample_rate;
    channelCount = par->ch_layout.nb_channels;
    if (rate <= 0 || channelCount <= 0)
        return BASS_ERROR_FILEFORM;
    return BASS_OK;
}

const char *AudioDecoder::containerName() const
{
    return format && format->iformat ? format->iformat->name : "";
}

int AudioDecoder::codecId() const
{
    return streamIndex >= 0 ? format->streams[streamIndex]->codecpar->codec_id : AV_CODEC_ID_NONE;
}

int AudioDecoder::originalBits() const
{
    const AVCodecParameters *par = format->streams[streamIndex]->codecpar;
    return par->bits_per_raw_sample > 0 ? par->bits_per_raw_sample : par->bits_per_coded_sample;
}

int AudioDecoder::openDecoder()
{
    const AVCodecParameters *par = format->streams[streamIndex]->codecpar;
    const AVCodec *decoder = avcodec_find_decoder(par->codec_id);
    if (!decoder)
        return BASS_ERROR_CODEC;
    codec = avcodec_alloc_context3(decoder);
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    if (!codec || !packet || !frame)
        return BASS_ERROR_MEM;
    if (avcodec_parameters_to_context(codec, par) < 0 || avcodec_open2(codec, decoder, nullptr) < 0)
        return BASS_ERROR_CODEC;

    length = measureLengthFrames();

    // Only a file that gives samples is audio; the first ones are kept in
    // frame for the first read.
    for (int packets = 0; packets < FirstFramePacketLimit; ++packets) {
        const int received = avcodec_receive_frame(codec, frame);
        if (received == 0) {
            if (frame->nb_samples > 0) {
                nextFrameIndex = 0;
                return BASS_OK;
            }
            continue;
        }
        if (received != AVERROR(EAGAIN))
            return BASS_ERROR_FILEFORM;
        if (av_read_frame(format, packet) < 0) {
            avcodec_send_packet(codec, nullptr);
            demuxerDone = true;
            continue;
        }
        if (packet->stream_index == streamIndex)
            avcodec_send_packet(codec, packet);
        else
            --packets;
        av_packet_unref(packet);
    }
    return BASS_ERROR_FILEFORM;
}

qint64 AudioDecoder::measureLengthFrames()
{
    const AVStream *st = format->streams[streamIndex];
    const AVRational perFrame{1, rate};
    qint64 claimed = -1;
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
        claimed = av_rescale_q(st->duration, st->time_base, perFrame);
    else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        claimed = av_rescale_q(format->duration, AV_TIME_BASE_Q, perFrame);
    if (claimed < 0)
        return scanLengthFrames();

    // Headers of a cut or damaged file still claim the whole length: trust
    // them only when packets are found close to the end they claim, or, where
    // seeking there would mean reading the whole file, when the file is as
    // big as the claimed length at its bit rate needs.
    const bool seeksFast = avformat_index_get_entries_count(st) > 0 || format->iformat->read_timestamp
        || QByteArray("wav,w64,aiff").split(',').contains(QByteArray(containerName()));
    if (!seeksFast) {
        const qint64 bitRate = st->codecpar->bit_rate > 0 ? st->codecpar->bit_rate : format->bit_rate;
        const qint64 size = avio_size(format->pb);
        if (bitRate <= 0 || size <= 0)
            return claimed;
        const double needed = double(claimed) / rate * double(bitRate) / 8;
        return double(size) >= needed * 0.9 ? claimed : scanLengthFrames();
    }
    const qint64 start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    const qint64 claimedEnd = start + av_rescale_q(claimed, perFrame, st->time_base);
    const qint64 tolerance = av_rescale_q(2, AVRational{1, 1}, st->time_base);
    const qint64 target = qMax(start, claimedEnd - tolerance / 2);
    qint64 reached = AV_NOPTS_VALUE;
    if (av_seek_frame(format, streamIndex, target, AVSEEK_FLAG_BACKWARD) >= 0) {
        for (int packets = 0; packets < 32 && av_read_frame(format, packet) >= 0; ++packets) {
            if (packet->stream_index == streamIndex && packet->pts != AV_NOPTS_VALUE)
                reached = qMax(reached, packet->pts + packet->duration);
            av_packet_unref(packet);
        }
    }
    const bool trusted = reached != AV_NOPTS_VALUE && reached >= claimedEnd - tolerance;
    if (!trusted)
        return scanLengthFrames();
    rewind();
    return claimed;
}

// Reads every packet (without decoding) to find where the stream really ends.
qint64 AudioDecoder::scanLengthFrames()
{
    if (!rewind())
        return -1;
    const AVStream *st = format->streams[streamIndex];
    const qint64 start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    qint64 end = AV_NOPTS_VALUE;
    qint64 summed = 0;
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == streamIndex) {
            summed += packet->duration;
            if (packet->pts != AV_NOPTS_VALUE)
                end = qMax(end, packet->pts + packet->duration);
        }
        av_packet_unref(packet);
    }
    rewind();
    const qint64 ticks = end != AV_NOPTS_VALUE ? end - start : summed;
    return ticks > 0 ? av_rescale_q(ticks, st->time_base, AVRational{1, rate}) : -1;
}

bool AudioDecoder::rewind()
{
    const AVStream *st = format->streams[streamIndex];
    const qint64 start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    if (av_seek_frame(format, streamIndex, start, AVSEEK_FLAG_BACKWARD) < 0
        && avformat_seek_file(format, streamIndex, INT64_MIN, start, start, 0) < 0)
        return false;
    if (codec)
        avcodec_flush_buffers(codec);
    return true;
}

bool AudioDecoder::setOutputFormat(int newRate, int newChannels, AVSampleFormat newFormat)
{
    swr_free(&converter);
    AVChannelLayout inLayout{};
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || codec->ch_layout.nb_channels != channelCount)
        av_channel_layout_default(&inLayout, channelCount);
    else
        av_channel_layout_copy(&inLayout, &codec->ch_layout);
    AVChannelLayout outLayout{};
    av_channel_layout_default(&outLayout, newChannels);
    const int made = swr_alloc_set_opts2(&converter, &outLayout, newFormat, newRate,
                                         &inLayout, codec->sample_fmt, rate, 0, nullptr);
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    if (made < 0 || swr_init(converter) < 0) {
        swr_free(&converter);
        return false;
    }
    outRate = newRate;
    outChannels = newChannels;
    outFormat = newFormat;
    outFrameBytes = newChannels * av_get_bytes_per_sample(newFormat);
    return true;
}

qint64 AudioDecoder::read(char *out, qint64 maxBytes)
{
    if (!converter || outFrameBytes <= 0)
        return 0;
    maxBytes -= maxBytes % outFrameBytes;
    while (pendingBytes() < maxBytes && !finished) {
        if (!decodeMore())
            finished = true; // the end, or samples that cannot be converted
    }
    const qint64 n = qMin(maxBytes, pendingBytes());
    std::memcpy(out, pending.constData() + pendingOffset, size_t(n));
    pendingOffset += n;
    if (pendingOffset == pending.size()) {
        pending.clear();
        pendingOffset = 0;
    }
    return n;
}

qint64 AudioDecoder::frameIndexOf(const AVFrame *f) const
{
    const AVStream *st = format->streams[streamIndex];
    const qint64 pts = f->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        return nextFrameIndex;
    const qint64 start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    return av_rescale_q(pts - start, st->time_base, AVRational{1, rate});
}

// Converts one more decoded frame into pending; false when nothing is left.
bool AudioDecoder::decodeMore()
{
    for (;;) {
        if (frame->nb_samples > 0) {
            int skip = 0;
            if (skipUntil > 0) {
                const qint64 index = frameIndexOf(frame);
                skip = int(qBound(qint64(0), skipUntil - index, qint64(frame->nb_samples)));
                nextFrameIndex = index;
            }
            nextFrameIndex += frame->nb_samples;
            if (skip == frame->nb_samples) {
                av_frame_unref(frame);
                continue;
            }
            skipUntil = 0;
            const bool converted = convertFrame(frame, skip);
            av_frame_unref(frame);
            return converted;
        }
        const int received = avcodec_receive_frame(codec, frame);
        if (received == 0) {
            decodeErrors = 0;
            continue;
        }
        if (received == AVERROR_EOF) {
            flushConverter();
            finished = true;
            return pendingBytes() > 0;
        }
        if (received != AVERROR(EAGAIN)) {
            // A broken frame: go on with the next packet, but not for ever.
            av_frame_unref(frame);
            if (++decodeErrors > 64) {
                flushConverter();
                finished = true;
                return pendingBytes() > 0;
            }
        }
        if (demuxerDone) {
            if (avcodec_send_packet(codec, nullptr) == AVERROR_EOF) {
                flushConverter();
                finished = true;
                return pendingBytes() > 0;
            }
            continue;
        }
        if (av_read_frame(format, packet) < 0) {
            demuxerDone = true;
            avcodec_send_packet(codec, nullptr);
            continue;
        }
        if (packet->stream_index == streamIndex)
            avcodec_send_packet(codec, packet); // damaged packets are dropped by the decoder
        av_packet_unref(packet);
    }
}

bool AudioDecoder::convertFrame(const AVFrame *f, int skip)
{
    // A frame whose format changed mid-stream does not fit the converter:
    // dropped rather than read out of bounds.
    if (f->ch_layout.nb_channels != channelCount || f->format != codec->sample_fmt || f->sample_rate != rate)
        return true;
    const int inSamples = f->nb_samples - skip;
    const int capacity = swr_get_out_samples(converter, inSamples);
    if (capacity < 0)
        return false;
    const bool planar = av_sample_fmt_is_planar(AVSampleFormat(f->format));
    const int bytesPerSample = av_get_bytes_per_sample(AVSampleFormat(f->format));
    const int planes = planar ? channelCount : 1;
    std::vector<const uint8_t *> in(static_cast<size_t>(planes));
    for (int i = 0; i < planes; ++i)
        in[size_t(i)] = f->extended_data[i] + qint64(skip) * bytesPerSample * (planar ? 1 : channelCount);

    const qint64 oldSize = pending.size();
    pending.resize(oldSize + qint64(capacity) * outFrameBytes);
    uint8_t *outPlane = reinterpret_cast<uint8_t *>(pending.data() + oldSize);
    const int made = swr_convert(converter, &outPlane, capacity, in.data(), inSamples);
    pending.resize(oldSize + qint64(qMax(made, 0)) * outFrameBytes);
    return made >= 0;
}

bool AudioDecoder::flushConverter()
{
    if (!converter)
        return false;
    const int capacity = swr_get_out_samples(converter, 0);
    if (capacity <= 0)
        return true;
    const qint64 oldSize = pending.size();
    pending.resize(oldSize + qint64(capacity) * outFrameBytes);
    uint8_t *outPlane = reinterpret_cast<uint8_t *>(pending.data() + oldSize);
    const int made = swr_convert(converter, &outPlane, capacity, nullptr, 0);
    pending.resize(oldSize + qint64(qMax(made, 0)) * outFrameBytes);
    return made >= 0;
}

bool AudioDecoder::seek(qint64 target)
{
    pending.clear();
    pendingOffset = 0;
    av_frame_unref(frame);
    demuxerDone = false;
    finished = false;
    const AVStream *st = format->streams[streamIndex];
    const qint64 start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    bool sought;
    if (target <= 0) {
        sought = rewind();
    } else {
        const qint64 ts = start + av_rescale_q(target, AVRational{1, rate}, st->time_base);
        sought = av_seek_frame(format, streamIndex, ts, AVSEEK_FLAG_BACKWARD) >= 0;
        if (sought)
            avcodec_flush_buffers(codec);
    }
    if (converter) {
        swr_close(converter);
        swr_init(converter);
    }
    nextFrameIndex = 0;
    skipUntil = qMax<qint64>(target, 0);
    return sought;
}

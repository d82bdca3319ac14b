#include "platform/audio/audiodecoder.h"

#include "platform/audio/audiocontainers.h"
#include "platform/audio/bass.h"
#include "platform/audio/mpegaudioframes.h"
#include "platform/audio/oggpages.h"
#include "platform/media/ffmpeglibraries.h"

#include <QFile>
#include <QList>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Below this the demuxer only guessed from the file name or a stray sync
// word: text, pictures and random bytes with an audio extension end up here.
constexpr int MinimumProbeScore = AVPROBE_SCORE_EXTENSION / 2 - 1;

// The decoder gets this many packets to give its first samples before the
// file counts as not audio.
constexpr int FirstFramePacketLimit = 64;

// Bytes one step may read: opening the file, or finding one packet. A tag
// claiming hundreds of MB, or a long run of padding, would otherwise be
// read through in full, holding up whoever waits for the step.
constexpr qint64 OpenReadBudget = 32 << 20;
constexpr qint64 PacketReadBudget = 16 << 20;

// After this many packets in a row that are not MPEG audio frames, the rest
// of the file counts as something else appended.
constexpr int ForeignPacketLimit = 64;

bool isMpegAudio(AVCodecID id)
{
    return id == AV_CODEC_ID_MP1 || id == AV_CODEC_ID_MP2 || id == AV_CODEC_ID_MP3;
}

} // namespace

int AudioDecoder::interrupted(void *opaque)
{
    const auto *self = static_cast<const AudioDecoder *>(opaque);
    return self->format && self->format->pb && self->format->pb->bytes_read > self->readLimit;
}

void AudioDecoder::allowReading(qint64 bytes)
{
    AVIOContext *pb = format ? format->pb : nullptr;
    readLimit = (pb ? pb->bytes_read : 0) + bytes;
    // A spent budget leaves its error behind, which would end the next step.
    if (pb && pb->error == AVERROR_EXIT)
        pb->error = 0;
}

// One packet within its own budget; false at the end, on an error, or when
// the budget ran out.
bool AudioDecoder::readPacket()
{
    allowReading(PacketReadBudget);
    return ff->av_read_frame(format, packet) >= 0;
}

// Where a packet of the audio stream ends, in stream ticks; AV_NOPTS_VALUE
// for one that cannot be played: cut short, or (MPEG audio) not a frame.
qint64 AudioDecoder::playableEnd(const AVPacket *p) const
{
    if (p->pts == AV_NOPTS_VALUE || (p->flags & AV_PKT_FLAG_CORRUPT))
        return AV_NOPTS_VALUE;
    const AVCodecParameters *par = format->streams[streamIndex]->codecpar;
    switch (par->codec_id) {
    case AV_CODEC_ID_WMAV1:
    case AV_CODEC_ID_WMAV2:
    case AV_CODEC_ID_WMAPRO:
    case AV_CODEC_ID_WMALOSSLESS:
        // The decoder refuses a packet shorter than the block size.
        if (par->block_align > 0 && p->size < par->block_align)
            return AV_NOPTS_VALUE;
        break;
    default:
        if (isMpegAudio(par->codec_id) && !IsMpegAudioFrame(p->data, p->size, rate))
            return AV_NOPTS_VALUE;
        break;
    }
    return p->pts + p->duration;
}

AudioDecoder::~AudioDecoder()
{
    if (!ff)
        return; // nothing was opened
    ff->swr_free(&converter);
    ff->av_frame_free(&frame);
    ff->av_packet_free(&packet);
    ff->avcodec_free_context(&codec);
    ff->avformat_close_input(&format);
}

int AudioDecoder::openContainer(const QByteArray &path)
{
    // A file that cannot be read is told apart from one that is not audio.
    // Only regular files: opening a named pipe would wait for a writer for
    // ever, so it is not even opened, and the open does not block either.
    struct stat st;
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return BASS_ERROR_FILEOPEN;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    const bool readable = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (fd >= 0)
        ::close(fd);
    if (!readable)
        return BASS_ERROR_FILEOPEN;
    ff = Ffmpeg();
    if (!ff)
        return BASS_ERROR_CODEC; // as for a file no decoder here reads
    filePath = path;
    const int code = openFormat();
    if (code != BASS_OK)
        return code;
    const AVCodecParameters *par = format->streams[streamIndex]->codecpar;
    rate = par->sample_rate;
    channelCount = par->ch_layout.nb_channels;
    if (rate <= 0 || channelCount <= 0)
        return BASS_ERROR_FILEFORM;
    if (QByteArray(containerName()) == "ogg") {
        QFile file(QFile::decodeName(filePath));
        chainedOgg = file.open(QIODevice::ReadOnly) && OggEndsInAnotherStream(file);
    }
    return BASS_OK;
}

int AudioDecoder::openFormat()
{
    format = ff->avformat_alloc_context();
    if (!format)
        return BASS_ERROR_MEM;
    format->format_whitelist = ff->av_strdup(kAudioContainerWhitelist);
    format->protocol_whitelist = ff->av_strdup("file");
    format->interrupt_callback.callback = &AudioDecoder::interrupted;
    format->interrupt_callback.opaque = this;
    allowReading(OpenReadBudget);
    if (ff->avformat_open_input(&format, filePath.constData(), nullptr, nullptr) < 0) {
        format = nullptr; // freed by the failed open
        return BASS_ERROR_FILEFORM;
    }
    if (format->probe_score < MinimumProbeScore)
        return BASS_ERROR_FILEFORM;
    if (ff->avformat_find_stream_info(format, nullptr) < 0)
        return BASS_ERROR_FILEFORM;
    streamIndex = ff->av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (streamIndex < 0)
        return BASS_ERROR_FILEFORM;
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = int(i) == streamIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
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
    const AVCodec *decoder = ff->avcodec_find_decoder(par->codec_id);
    if (!decoder)
        return BASS_ERROR_CODEC;
    codec = ff->avcodec_alloc_context3(decoder);
    packet = ff->av_packet_alloc();
    frame = ff->av_frame_alloc();
    if (!codec || !packet || !frame)
        return BASS_ERROR_MEM;
    if (ff->avcodec_parameters_to_context(codec, par) < 0 || ff->avcodec_open2(codec, decoder, nullptr) < 0)
        return BASS_ERROR_CODEC;

    length = measureLengthFrames();

    // Only a file that gives samples is audio; the first ones are kept in
    // frame for the first read.
    for (int packets = 0; packets < FirstFramePacketLimit; ++packets) {
        const int received = ff->avcodec_receive_frame(codec, frame);
        if (received == 0) {
            if (frame->nb_samples > 0) {
                nextFrameIndex = 0;
                return BASS_OK;
            }
            continue;
        }
        if (received != AVERROR(EAGAIN))
            return BASS_ERROR_FILEFORM;
        if (!readPacket()) {
            ff->avcodec_send_packet(codec, nullptr);
            demuxerDone = true;
            continue;
        }
        if (packet->stream_index == streamIndex)
            ff->avcodec_send_packet(codec, packet);
        else
            --packets;
        ff->av_packet_unref(packet);
    }
    return BASS_ERROR_FILEFORM;
}

qint64 AudioDecoder::measureLengthFrames()
{
    const AVStream *st = format->streams[streamIndex];
    const AVRational perFrame{1, rate};
    qint64 claimed = -1;
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
        claimed = ff->av_rescale_q(st->duration, st->time_base, perFrame);
    else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        claimed = ff->av_rescale_q(format->duration, AV_TIME_BASE_Q, perFrame);
    // Where the first packet starts, to come back to when seeking by time
    // would mean reading through the whole file.
    if (readPacket()) {
        dataStart = packet->pos;
        ff->av_packet_unref(packet);
    }
    if (claimed < 0 || !claimIsExact())
        return countLengthFrames(); // which rewinds
    rewind();                       // st stays: only a chained file's demuxer is made anew

    // Headers of a cut or damaged file still claim the whole length: trust
    // them only when packets are found close to the end they claim. MPEG
    // audio without a seek table is looked at by byte offset at its bit
    // rate; for other formats that cannot seek fast, seeking there would
    // mean reading the whole file, so the file must be as big as the claimed
    // length at its bit rate needs.
    const qint64 bitRate = st->codecpar->bit_rate > 0 ? st->codecpar->bit_rate : format->bit_rate;
    // MPEG audio is always looked at by bytes: seeking it by time without a
    // seek table reads every frame up to the target.
    const bool byBytes = isMpegAudio(st->codecpar->codec_id) && bitRate > 0;
    const bool seeksFast = !byBytes
        && (ff->avformat_index_get_entries_count(st) > 0 || format->iformat->read_timestamp
            || QByteArray("wav,w64,aiff").split(',').contains(QByteArray(containerName())));
    if (!seeksFast && !byBytes) {
        const qint64 size = ff->avio_size(format->pb);
        if (bitRate <= 0 || size <= 0)
            return claimed;
        const double needed = double(claimed) / rate * double(bitRate) / 8;
        return double(size) >= needed * 0.9 ? claimed : countLengthFrames();
    }
    if (byBytes) {
        // Seeking by bytes leaves the demuxer's time stamps estimated, so
        // the file itself is looked at where the claimed end should be.
        const double seconds = qMax(double(claimed) / rate - 1.0, 0.0);
        const qint64 offset = qMax<qint64>(dataStart, 0) + qint64(seconds * double(bitRate) / 8);
        return mpegFramesAt(offset) ? claimed : countLengthFrames();
    }
    const qint64 start = streamStart();
    const qint64 claimedEnd = start + ff->av_rescale_q(claimed, perFrame, st->time_base);
    const qint64 tolerance = ff->av_rescale_q(2, AVRational{1, 1}, st->time_base);
    const qint64 target = qMax(start, claimedEnd - tolerance / 2);
    allowReading(PacketReadBudget);
    const bool sought = ff->av_seek_frame(format, streamIndex, target, AVSEEK_FLAG_BACKWARD) >= 0;
    qint64 reached = AV_NOPTS_VALUE;
    bool atEnd = false;
    if (sought) {
        for (int packets = 0; packets < 32; ++packets) {
            if (!readPacket()) {
                atEnd = true;
                break;
            }
            if (packet->stream_index == streamIndex) {
                const qint64 end = playableEnd(packet);
                if (end != AV_NOPTS_VALUE)
                    reached = qMax(reached, end);
            }
            ff->av_packet_unref(packet);
        }
    }
    const bool trusted = reached != AV_NOPTS_VALUE && reached >= claimedEnd - tolerance;
    if (!trusted)
        return countLengthFrames();
    rewind();
    // The stream ended within reach: where its last whole packet ends is
    // what can be played, however much more the header claims.
    if (atEnd && reached < claimedEnd)
        return qMax<qint64>(ff->av_rescale_q(reached - start, st->time_base, perFrame), 0);
    return claimed;
}

bool AudioDecoder::claimIsExact() const
{
    // A length from the bit rate holds for a constant bit rate only: an MP3
    // without a seek header, or raw AAC, whose bit rate varies, is longer or
    // shorter than it says. The granule position at the end of a chained Ogg
    // file counts its last link only.
    if (format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE)
        return false;
    return !chainedOgg;
}

qint64 AudioDecoder::countLengthFrames()
{
    // Raw MPEG audio is counted from its frame headers, far faster than
    // the demuxer finds its packets.
    const AVCodecParameters *par = format->streams[streamIndex]->codecpar;
    QFile file(QFile::decodeName(filePath));
    if (isMpegAudio(par->codec_id) && QByteArray(containerName()) == "mp3" && file.open(QIODevice::ReadOnly)) {
        const qint64 samples = CountMpegAudioSamples(file, dataStart, rate);
        if (samples > 0 && rewind())
            return samples;
    }
    return scanLengthFrames();
}

bool AudioDecoder::mpegFramesAt(qint64 offset) const
{
    constexpr qint64 Window = 64 * 1024;
    QFile file(QFile::decodeName(filePath));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(qMax<qint64>(offset - Window / 2, 0)))
        return false;
    const QByteArray bytes = file.read(Window);
    return FindMpegFrameRun(reinterpret_cast<const uint8_t *>(bytes.constData()), bytes.size(), rate) >= 0;
}

// Reads every packet (without decoding) to find where the stream really
// ends. A packet that cannot be found within its budget ends the scan too,
// and so do many packets in a row that are not audio frames.
qint64 AudioDecoder::scanLengthFrames()
{
    if (!rewind())
        return -1;
    const AVStream *st = format->streams[streamIndex];
    // The links of a chained Ogg file each count their time from 0 again.
    const qint64 backInTime = ff->av_rescale_q(1, AVRational{1, 1}, st->time_base);
    qint64 linkStart = streamStart();
    qint64 earlierLinks = 0;
    qint64 end = AV_NOPTS_VALUE;
    qint64 summed = 0;
    int foreign = 0;
    while (foreign < ForeignPacketLimit && readPacket()) {
        if (packet->stream_index == streamIndex) {
            const qint64 packetEnd = playableEnd(packet);
            if (packetEnd != AV_NOPTS_VALUE) {
                summed += packet->duration;
                if (end != AV_NOPTS_VALUE && packet->pts < end - backInTime) {
                    earlierLinks += end - linkStart;
                    linkStart = packet->pts;
                    end = AV_NOPTS_VALUE;
                }
                end = qMax(end, packetEnd);
                foreign = 0;
            } else if (packet->pts == AV_NOPTS_VALUE && !(packet->flags & AV_PKT_FLAG_CORRUPT)
                       && !isMpegAudio(st->codecpar->codec_id)) {
                summed += packet->duration;
                foreign = 0;
            } else {
                ++foreign;
            }
        }
        ff->av_packet_unref(packet);
    }
    const qint64 ticks = end != AV_NOPTS_VALUE ? earlierLinks + end - linkStart : summed;
    const qint64 frames = ticks > 0 ? ff->av_rescale_q(ticks, st->time_base, AVRational{1, rate}) : -1;
    rewind(); // which, for a chained file, frees st with the demuxer
    return frames;
}

bool AudioDecoder::rewind()
{
    const qint64 start = streamStart();
    allowReading(PacketReadBudget);
    // Once the demuxer has read into a chained Ogg file's next link, it
    // cannot go back to an earlier one: only opened afresh does it read the
    // links from the first on.
    if (chainedOgg) {
        if (!reopenFormat())
            return false;
    } else if (ff->av_seek_frame(format, streamIndex, start, AVSEEK_FLAG_BACKWARD) < 0
               && ff->avformat_seek_file(format, streamIndex, INT64_MIN, start, start, 0) < 0
               && (dataStart < 0 || ff->av_seek_frame(format, -1, dataStart, AVSEEK_FLAG_BYTE) < 0))
        return false;
    if (codec)
        ff->avcodec_flush_buffers(codec);
    return true;
}

bool AudioDecoder::reopenFormat()
{
    // The file may have gone meanwhile: then the old demuxer stays, so that
    // every call still finds one.
    AVFormatContext *previous = std::exchange(format, nullptr);
    const int previousIndex = streamIndex;
    if (openFormat() != BASS_OK || streamIndex != previousIndex) {
        ff->avformat_close_input(&format);
        format = previous;
        streamIndex = previousIndex;
        return false;
    }
    ff->avformat_close_input(&previous);
    return true;
}

bool AudioDecoder::setOutputFormat(int newRate, int newChannels, AVSampleFormat newFormat)
{
    ff->swr_free(&converter);
    AVChannelLayout inLayout{};
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || codec->ch_layout.nb_channels != channelCount)
        ff->av_channel_layout_default(&inLayout, channelCount);
    else
        ff->av_channel_layout_copy(&inLayout, &codec->ch_layout);
    AVChannelLayout outLayout{};
    ff->av_channel_layout_default(&outLayout, newChannels);
    // The decoder's format may change later; frames are checked against this.
    const AVSampleFormat from = codec->sample_fmt;
    const int made =
        ff->swr_alloc_set_opts2(&converter, &outLayout, newFormat, newRate, &inLayout, from, rate, 0, nullptr);
    ff->av_channel_layout_uninit(&inLayout);
    ff->av_channel_layout_uninit(&outLayout);
    if (made < 0 || ff->swr_init(converter) < 0) {
        ff->swr_free(&converter);
        return false;
    }
    inFormat = from;
    outFrameBytes = newChannels * ff->av_get_bytes_per_sample(newFormat);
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
    const qint64 start = streamStart();
    return ff->av_rescale_q(pts - start, st->time_base, AVRational{1, rate});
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
                ff->av_frame_unref(frame);
                continue;
            }
            skipUntil = 0;
            const bool converted = convertFrame(frame, skip);
            ff->av_frame_unref(frame);
            return converted;
        }
        const int received = ff->avcodec_receive_frame(codec, frame);
        if (received == 0) {
            decodeErrors = 0;
            continue;
        }
        if (received == AVERROR_EOF) {
            return finishDecoding();
        }
        if (received != AVERROR(EAGAIN)) {
            // A broken frame: go on with the next packet, but not for ever.
            ff->av_frame_unref(frame);
            if (++decodeErrors > 64) {
                return finishDecoding();
            }
        }
        if (demuxerDone) {
            if (ff->avcodec_send_packet(codec, nullptr) == AVERROR_EOF) {
                return finishDecoding();
            }
            continue;
        }
        if (!readPacket()) {
            demuxerDone = true; // the end, or nothing playable within reach
            ff->avcodec_send_packet(codec, nullptr);
            continue;
        }
        if (packet->stream_index == streamIndex)
            ff->avcodec_send_packet(codec, packet); // damaged packets are dropped by the decoder
        ff->av_packet_unref(packet);
    }
}

bool AudioDecoder::finishDecoding()
{
    flushConverter();
    finished = true;
    return pendingBytes() > 0;
}

bool AudioDecoder::convertFrame(const AVFrame *f, int skip)
{
    // A frame whose format changed mid-stream does not fit the converter:
    // dropped rather than read out of bounds.
    if (f->ch_layout.nb_channels != channelCount || f->format != inFormat || f->sample_rate != rate)
        return true;
    const int inSamples = f->nb_samples - skip;
    const int capacity = ff->swr_get_out_samples(converter, inSamples);
    if (capacity < 0)
        return false;
    const bool planar = ff->av_sample_fmt_is_planar(AVSampleFormat(f->format));
    const int bytesPerSample = ff->av_get_bytes_per_sample(AVSampleFormat(f->format));
    const int planes = planar ? channelCount : 1;
    std::vector<const uint8_t *> in(static_cast<size_t>(planes));
    for (int i = 0; i < planes; ++i)
        in[size_t(i)] = f->extended_data[i] + qint64(skip) * bytesPerSample * (planar ? 1 : channelCount);

    return appendConverted(in.data(), inSamples, capacity);
}

bool AudioDecoder::flushConverter()
{
    if (!converter)
        return false;
    const int capacity = ff->swr_get_out_samples(converter, 0);
    if (capacity <= 0)
        return true;
    return appendConverted(nullptr, 0, capacity);
}

bool AudioDecoder::appendConverted(const uint8_t **in, int inSamples, int capacity)
{
    const qint64 oldSize = pending.size();
    pending.resize(oldSize + qint64(capacity) * outFrameBytes);
    uint8_t *outPlane = reinterpret_cast<uint8_t *>(pending.data() + oldSize);
    const int made = ff->swr_convert(converter, &outPlane, capacity, in, inSamples);
    pending.resize(oldSize + qint64(qMax(made, 0)) * outFrameBytes);
    return made >= 0;
}

qint64 AudioDecoder::streamStart() const
{
    const qint64 start = format->streams[streamIndex]->start_time;
    return start != AV_NOPTS_VALUE ? start : 0;
}

bool AudioDecoder::seek(qint64 target)
{
    pending.clear();
    pendingOffset = 0;
    ff->av_frame_unref(frame);
    demuxerDone = false;
    finished = false;
    const AVStream *st = format->streams[streamIndex];
    const qint64 start = streamStart();
    bool sought;
    if (target <= 0) {
        sought = rewind();
    } else {
        allowReading(PacketReadBudget);
        const qint64 ts = start + ff->av_rescale_q(target, AVRational{1, rate}, st->time_base);
        sought = ff->av_seek_frame(format, streamIndex, ts, AVSEEK_FLAG_BACKWARD) >= 0;
        if (sought)
            ff->avcodec_flush_buffers(codec);
    }
    if (converter) {
        ff->swr_close(converter);
        ff->swr_init(converter);
    }
    nextFrameIndex = 0;
    skipUntil = qMax<qint64>(target, 0);
    return sought;
}

#pragma once

#include <QByteArrayList>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

// Every FFmpeg function the program calls.
#define VIDORIA_FFMPEG_FUNCTIONS(X)                                                                                    \
    X(av_channel_layout_copy)                                                                                          \
    X(av_channel_layout_default)                                                                                       \
    X(av_channel_layout_uninit)                                                                                        \
    X(av_find_best_stream)                                                                                             \
    X(av_frame_alloc)                                                                                                  \
    X(av_frame_free)                                                                                                   \
    X(av_frame_unref)                                                                                                  \
    X(av_get_bytes_per_sample)                                                                                         \
    X(av_log_set_level)                                                                                                \
    X(av_packet_alloc)                                                                                                 \
    X(av_packet_free)                                                                                                  \
    X(av_packet_unref)                                                                                                 \
    X(av_read_frame)                                                                                                   \
    X(av_rescale_q)                                                                                                    \
    X(av_sample_fmt_is_planar)                                                                                         \
    X(av_seek_frame)                                                                                                   \
    X(av_strdup)                                                                                                       \
    X(avcodec_alloc_context3)                                                                                          \
    X(avcodec_descriptor_get)                                                                                          \
    X(avcodec_find_decoder)                                                                                            \
    X(avcodec_flush_buffers)                                                                                           \
    X(avcodec_free_context)                                                                                            \
    X(avcodec_open2)                                                                                                   \
    X(avcodec_parameters_to_context)                                                                                   \
    X(avcodec_receive_frame)                                                                                           \
    X(avcodec_send_packet)                                                                                             \
    X(avformat_alloc_context)                                                                                          \
    X(avformat_close_input)                                                                                            \
    X(avformat_find_stream_info)                                                                                       \
    X(avformat_index_get_entries_count)                                                                                \
    X(avformat_open_input)                                                                                             \
    X(avformat_seek_file)                                                                                              \
    X(avio_size)                                                                                                       \
    X(swr_alloc_set_opts2)                                                                                             \
    X(swr_close)                                                                                                       \
    X(swr_convert)                                                                                                     \
    X(swr_free)                                                                                                        \
    X(swr_get_out_samples)                                                                                             \
    X(swr_init)

// The FFmpeg libraries (libavformat, libavcodec, libswresample, libavutil),
// loaded at their first use rather than with the program: they and the
// hundred codec and network libraries they need would take longer to map
// than the rest of start-up. Called through these members, so that the
// program defines no symbol of FFmpeg's own.
struct FfmpegLibraries
{
#define VIDORIA_FFMPEG_MEMBER(name) decltype(&::name) name = nullptr;
    VIDORIA_FFMPEG_FUNCTIONS(VIDORIA_FFMPEG_MEMBER)
#undef VIDORIA_FFMPEG_MEMBER
};

// The libraries, loaded by the first call from whichever thread; null, on
// every call, when they cannot be loaded (the reason is logged once).
const FfmpegLibraries *Ffmpeg();
// The sonames Ffmpeg loads, dependencies first.
QByteArrayList FfmpegSonames();
// Whether the libraries decode audio of this AVCodecID. Asking loads
// nothing: until the libraries are loaded the answer is that of the
// libraries the build was made against.
bool FfmpegHasAudioDecoder(int codecId);

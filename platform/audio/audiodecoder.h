#pragma once

#include <QByteArray>

extern "C" {
#include <libavutil/samplefmt.h>
}

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct FfmpegLibraries;
struct SwrContext;

// One audio file decoded with the FFmpeg libraries: the audio stream of the
// container (pictures and video beside it are ignored), its own format and
// length, and its samples converted to the format the device plays. Not
// thread-safe: its owner serialises the calls.
class AudioDecoder
{
public:
    AudioDecoder() = default;
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder &) = delete;
    AudioDecoder &operator=(const AudioDecoder &) = delete;

    // Opens the container and finds its audio stream; a BASS error code.
    int openContainer(const QByteArray &path);
    const char *containerName() const;
    int codecId() const; // an AVCodecID
    // Opens the decoder, decodes the first samples and measures the length;
    // a BASS error code.
    int openDecoder();

    int sampleRate() const { return rate; }
    int channels() const { return channelCount; }
    int originalBits() const;
    // In frames (one sample per channel) of the file's own rate; -1 unknown.
    qint64 lengthFrames() const { return length; }

    // Every call of read from now on converts to this format; true if the
    // converter could be made.
    bool setOutputFormat(int outRate, int outChannels, AVSampleFormat outFormat);
    int outputFrameBytes() const { return outFrameBytes; }
    // Up to maxBytes (whole output frames) of converted samples; 0 at the end.
    qint64 read(char *out, qint64 maxBytes);
    bool atEnd() const { return finished && pendingBytes() == 0; }
    // Goes to frame of the file's own rate; the next read starts there.
    bool seek(qint64 frame);

private:
    static int interrupted(void *opaque);
    // Opens filePath's container and picks its audio stream; a BASS error code.
    int openFormat();
    // openFormat again, in place of the demuxer there is; false, keeping
    // that one, when it fails.
    bool reopenFormat();
    void allowReading(qint64 bytes);
    bool readPacket();
    qint64 playableEnd(const AVPacket *packet) const;
    bool mpegFramesAt(qint64 offset) const;
    bool decodeMore();
    // Flushes the converter and marks the end; true while samples wait.
    bool finishDecoding();
    bool convertFrame(const AVFrame *frame, int skip);
    bool flushConverter();
    bool appendConverted(const uint8_t **in, int inSamples, int capacity);
    qint64 streamStart() const; // in the stream's time base
    qint64 measureLengthFrames();
    // False where the container's length is only an estimate.
    bool claimIsExact() const;
    // The length from the stream's frames or packets, reading no samples;
    // rewinds.
    qint64 countLengthFrames();
    qint64 scanLengthFrames();
    bool rewind();
    qint64 pendingBytes() const { return pending.size() - pendingOffset; }
    qint64 frameIndexOf(const AVFrame *frame) const;

    const FfmpegLibraries *ff = nullptr; // once a file is opened
    QByteArray filePath;
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    SwrContext *converter = nullptr;
    AVPacket *packet = nullptr;
    AVFrame *frame = nullptr;
    int streamIndex = -1;
    int rate = 0;
    int channelCount = 0;
    qint64 length = -1;
    qint64 dataStart = -1;   // byte offset of the first packet
    qint64 readLimit = 0;    // the file's bytes read beyond which reading gives up
    bool chainedOgg = false; // links one after the other (or several streams)

    AVSampleFormat inFormat = AV_SAMPLE_FMT_NONE; // what the converter takes
    int outFrameBytes = 0;

    QByteArray pending;
    qint64 pendingOffset = 0;
    qint64 nextFrameIndex = 0;
    qint64 skipUntil = 0;
    int decodeErrors = 0;
    bool demuxerDone = false;
    bool finished = false;
};

/*
 * Implements the BASS calls the program uses, on top of the FFmpeg decoders and an output thread.
 * A process-wide Library, under its own lock, holds the output, the plug-ins marked loaded and the
 * open streams by handle, while each stream's playing state sits under the stream's own lock.
 * BASS_Init must come before any stream is created or played, and BASS_Free, called directly or
 * once the application object ends, drops every handle and ends the output thread. Playing,
 * seeking, stopping and freeing bump a stream's generation, so the output thread sets aside what
 * it decoded for an older device stream. The calls record their error code per thread for
 * BASS_ErrorGetCode.
 */
#include "platform/audio/bass.h"

#include "platform/audio/audiooutput.h"
#include "platform/audio/audiostream.h"
#include "platform/audio/sounddevice.h"
#include "platform/media/ffmpeglibraries.h"

#include <QCoreApplication>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

// Per thread, so each caller reads back the code of its own last call; fail, failWith and ok set
// it on their way out.
thread_local int lastError = BASS_OK;

BOOL fail(int code)
{
    lastError = code;
    return FALSE;
}

template <typename T>
T failWith(int code, T value)
{
    lastError = code;
    return value;
}

BOOL ok()
{
    lastError = BASS_OK;
    return TRUE;
}

// What the length and position calls return on failure: all bits set.
constexpr QWORD NoValue = ~QWORD(0);

// A plug-in stands for the FFmpeg decoders of its formats; it loads when the
// first of them exists.
struct PluginKind
{
    const char *name;
    HPLUGIN handle;
    DWORD ctype;
    std::initializer_list<AVCodecID> codecs;
};

// The handles are fixed values that BASS_PluginLoad hands back and info.plugin reports; an entry
// with an empty codec list is never decodable, so it never loads.
const PluginKind plugins[] = {
    {"bass_aac.dll", 0x20000001, BASS_CTYPE_STREAM_AAC, {AV_CODEC_ID_AAC, AV_CODEC_ID_AAC_LATM}},
    {"bass_ac3.dll", 0x20000002, BASS_CTYPE_STREAM_AC3, {AV_CODEC_ID_AC3}},
    {"basswma.dll",
     0x20000003,
     BASS_CTYPE_STREAM_WMA,
     {AV_CODEC_ID_WMAV2, AV_CODEC_ID_WMAV1, AV_CODEC_ID_WMAPRO, AV_CODEC_ID_WMALOSSLESS, AV_CODEC_ID_WMAVOICE}},
    {"bassflac.dll", 0x20000004, BASS_CTYPE_STREAM_FLAC, {AV_CODEC_ID_FLAC}},
    // CD audio tracks are devices here, never files: nothing to stand for.
    {"basscd.dll", 0x20000005, BASS_CTYPE_STREAM_CD, {}},
};

// Which entry point opened the file; createStream accepts codecs by it.
enum class Opener { Generic, Flac, Wma };

struct Library
{
    // Still open only when the process ends without the application object
    // having ended (a crash path, or no application at all): the device
    // streams cannot be destroyed then, as the sound server's side of the
    // media stack is gone; the process's end closes them.
    ~Library() { (void)output.release(); }

    // Guards the fields below; the code here never holds it together with a stream's lock, and
    // opens files without it.
    std::mutex lock;
    // Null before BASS_Init and after BASS_Free; calls that need the device fail with
    // BASS_ERROR_INIT while it is.
    std::unique_ptr<AudioOutput> output;
    // Plug-ins BASS_PluginLoad accepted; the Generic opener takes a plug-in's codecs only once its
    // handle is here.
    std::map<HPLUGIN, const PluginKind *> loaded;
    // The library's reference to each open stream; the output thread holds its own while it plays,
    // so freeing a handle does not destroy a stream still in use there.
    std::map<DWORD, std::shared_ptr<AudioStream>> streams;
    // Each stream created takes the next value.
    DWORD nextHandle = 0x80000001;
};

Library &library()
{
    static Library lib;
    return lib;
}

// Asked of opened files only, so the libraries are loaded.
const char *codecName(AVCodecID id)
{
    // An empty name when the libraries or the descriptor are missing, so the prefix checks below
    // answer false.
    const FfmpegLibraries *ff = Ffmpeg();
    const AVCodecDescriptor *d = ff ? ff->avcodec_descriptor_get(id) : nullptr;
    return d ? d->name : "";
}

bool isPcm(AVCodecID id)
{
    // Matched by name prefix, as in pcm_s16le or pcm_f32le.
    return std::strncmp(codecName(id), "pcm_", 4) == 0;
}

bool builtIn(AVCodecID id)
{
    // Codecs the Generic opener takes without any plug-in loaded.
    return id == AV_CODEC_ID_MP1 || id == AV_CODEC_ID_MP2 || id == AV_CODEC_ID_MP3 || id == AV_CODEC_ID_VORBIS
        || isPcm(id);
}

// Plug-ins load at start-up, before the libraries are: until they are, the
// answer is that of the libraries as built, and the libraries loaded have
// their say when a file is opened.
bool decodable(const PluginKind &p)
{
    // True if any one of the plug-in's codecs has an FFmpeg decoder; false for an empty list.
    for (AVCodecID c : p.codecs)
        if (FfmpegHasAudioDecoder(c))
            return true;
    return false;
}

const PluginKind *pluginFor(AVCodecID id)
{
    // The first plug-in listing the codec, or null; no codec appears in two lists.
    for (const PluginKind &p : plugins)
        for (AVCodecID c : p.codecs)
            if (c == id)
                return &p;
    return nullptr;
}

DWORD channelType(AVCodecID id, const char *container)
{
    // The demuxer's name as FFmpeg reports it; the checks below compare it exactly or by prefix.
    const QByteArray name(container);
    switch (id) {
    case AV_CODEC_ID_MP1: return BASS_CTYPE_STREAM_MP1;
    case AV_CODEC_ID_MP2: return BASS_CTYPE_STREAM_MP2;
    case AV_CODEC_ID_MP3: return BASS_CTYPE_STREAM_MP3;
    case AV_CODEC_ID_VORBIS: return BASS_CTYPE_STREAM_OGG;
    // FLAC in an Ogg container reports a type of its own.
    case AV_CODEC_ID_FLAC: return name == "ogg" ? BASS_CTYPE_STREAM_FLAC_OGG : BASS_CTYPE_STREAM_FLAC;
    case AV_CODEC_ID_AAC:
    // AAC from FFmpeg's MP4 demuxer, whose name starts with mov, counts as MP4; anywhere else as
    // raw AAC.
    case AV_CODEC_ID_AAC_LATM: return name.startsWith("mov") ? BASS_CTYPE_STREAM_MP4 : BASS_CTYPE_STREAM_AAC;
    case AV_CODEC_ID_ALAC: return BASS_CTYPE_STREAM_ALAC;
    case AV_CODEC_ID_AC3: return BASS_CTYPE_STREAM_AC3;
    default: break;
    }
    // Codecs not named above, such as the WMA ones, take their plug-in's type.
    if (const PluginKind *p = pluginFor(id))
        return p->ctype;
    // PCM is AIFF by container, otherwise float or integer WAV by codec name: pcm_f32le gives the
    // float type, pcm_s16le the integer one.
    if (isPcm(id)) {
        if (name == "aiff")
            return BASS_CTYPE_STREAM_AIFF;
        return std::strncmp(codecName(id), "pcm_f", 5) == 0 ? BASS_CTYPE_STREAM_WAV_FLOAT : BASS_CTYPE_STREAM_WAV_PCM;
    }
    return BASS_CTYPE_STREAM;
}

// Shared by the three file openers: refuses memory, offset, length and flag options, opens the
// container, lets the opener accept or refuse the codec, then opens the decoder, fills the channel
// info and registers a new handle. Returns 0 with the error code set on any failure.
HSTREAM createStream(Opener opener, BOOL mem, const void *file, QWORD offset, QWORD length, DWORD flags)
{
    Library &lib = library();
    {
        std::lock_guard<std::mutex> hold(lib.lock);
        // Checked first so nothing is opened without an output, and again at the end since
        // BASS_Free may run while the file opens.
        if (!lib.output)
            return failWith<HSTREAM>(BASS_ERROR_INIT, 0);
    }
    // Only a plain file path with no options is supported; any nonzero flag is refused.
    if (mem || offset || length || flags)
        return failWith<HSTREAM>(BASS_ERROR_ILLPARAM, 0);
    if (!file)
        return failWith<HSTREAM>(BASS_ERROR_FILEOPEN, 0);

    auto stream = std::make_shared<AudioStream>();
    // A copy owned by the stream, so info.filename can point into it for as long as the stream
    // lives.
    stream->filename = QByteArray(static_cast<const char *>(file));
    AudioDecoder &decoder = stream->decoder;
    int code = decoder.openContainer(stream->filename);
    if (code != BASS_OK)
        return failWith<HSTREAM>(code, 0);

    const auto codec = AVCodecID(decoder.codecId());
    const PluginKind *plugin = pluginFor(codec);
    HPLUGIN viaPlugin = 0;
    bool accepted = false;
    // Generic takes built-in codecs, or a plug-in's codec once that plug-in is loaded and FFmpeg
    // decodes it; viaPlugin records the plug-in for info.plugin.
    switch (opener) {
    case Opener::Generic:
        if (builtIn(codec)) {
            accepted = true;
        } else if (plugin) {
            std::lock_guard<std::mutex> hold(lib.lock);
            accepted = lib.loaded.count(plugin->handle) != 0 && decodable(*plugin);
            viaPlugin = plugin->handle;
        }
        break;
    // The FLAC opener takes FLAC in any container, loaded plug-in or not.
    case Opener::Flac: accepted = codec == AV_CODEC_ID_FLAC; break;
    case Opener::Wma:
        // The WMA opener takes only ASF files holding a WMA codec or MP3.
        accepted = QByteArray(decoder.containerName()) == "asf"
            && ((plugin && plugin->ctype == BASS_CTYPE_STREAM_WMA) || codec == AV_CODEC_ID_MP3);
        break;
    }
    if (!accepted)
        return failWith<HSTREAM>(BASS_ERROR_FILEFORM, 0);
    // Opened only after the codec is accepted, as this decodes the first samples and measures the
    // length.
    code = decoder.openDecoder();
    if (code != BASS_OK)
        return failWith<HSTREAM>(code, 0);

    BASS_CHANNELINFO &info = stream->info;
    info.freq = DWORD(decoder.sampleRate());
    info.chans = DWORD(decoder.channels());
    info.flags = 0;
    // MP3 through the WMA opener gets a fixed type of its own; every other case goes by codec and
    // container.
    info.ctype =
        opener == Opener::Wma && codec == AV_CODEC_ID_MP3 ? 0x10301 : channelType(codec, decoder.containerName());
    // Original resolution is reported only for PCM and FLAC; a negative bit count becomes 0.
    info.origres = isPcm(codec) || codec == AV_CODEC_ID_FLAC ? DWORD(qMax(decoder.originalBits(), 0)) : 0;
    info.plugin = viaPlugin;
    info.sample = 0;
    info.filename = stream->filename.constData();
    // -1 when the decoder could not tell the length; BASS_ChannelGetLength then fails.
    stream->lengthFrames = decoder.lengthFrames();

    std::lock_guard<std::mutex> hold(lib.lock);
    // BASS_Free ran while the file was opening: the new stream and its decoder go when this
    // returns.
    if (!lib.output)
        return failWith<HSTREAM>(BASS_ERROR_INIT, 0);
    const DWORD handle = lib.nextHandle++;
    lib.streams[handle] = stream;
    lastError = BASS_OK;
    return handle;
}

std::shared_ptr<AudioStream> streamOf(DWORD handle)
{
    // Copies the shared pointer under the library lock, so the stream stays alive for the caller
    // even if BASS_StreamFree runs meanwhile; null for an unknown handle.
    Library &lib = library();
    std::lock_guard<std::mutex> hold(lib.lock);
    auto it = lib.streams.find(handle);
    return it == lib.streams.end() ? nullptr : it->second;
}

AudioOutput *outputOf()
{
    // Null before BASS_Init and after BASS_Free.
    Library &lib = library();
    std::lock_guard<std::mutex> hold(lib.lock);
    return lib.output.get();
}

// The stream will go on from frame: a device stream feeding it now must
// start afresh, and the decoder must seek there first. Lock held.
void moveTo(AudioStream &stream, qint64 frame)
{
    // A new generation makes the current AudioSource and the worker's tick leave the old device
    // stream alone, so its samples and its end no longer touch this stream.
    ++stream.generation;
    stream.position = frame;
    stream.ended = false;
    // The seek itself happens on the output thread in AudioSource::feed, which skips it when the
    // decoder already stands at seekTarget.
    stream.needSeek = true;
    stream.seekTarget = frame;
    // Cleared so the old device stream's end is not taken for the new one's.
    stream.sourceEnded = false;
}

// Starts a fresh device stream playing from where the stream stands. Lock held.
void startDeviceStream(const std::shared_ptr<AudioStream> &stream, AudioOutput *output)
{
    // Counting restarts here: currentFrames adds what the new device stream both got and played,
    // so starting at frame 44100 with 22050 frames played at the file's rate gives 66150.
    stream->baseFrames = stream->position;
    stream->deliveredOutFrames = 0;
    stream->playedUsecs = 0;
    // Queued with the generation as it stands now; if it changes before the worker gets there, the
    // worker starts no device stream.
    output->start(stream, stream->generation);
}

} // namespace

DWORD BASS_GetVersion()
{
    lastError = BASS_OK;
    return 0x02040000;
}

int BASS_ErrorGetCode()
{
    return lastError;
}

BOOL BASS_Init(int device, DWORD freq, DWORD, void *, const void *)
{
    Library &lib = library();
    {
        std::lock_guard<std::mutex> hold(lib.lock);
        if (lib.output)
            return fail(BASS_ERROR_ALREADY);
    }
    // Only devices -1 and 1 are accepted, and both open the default sound device.
    if (device != -1 && device != 1)
        return fail(BASS_ERROR_DEVICE);
    int error = BASS_OK;
    std::unique_ptr<SoundDevice> out = OpenDefaultSoundDevice(freq, &error);
    if (!out)
        return fail(error);
    std::lock_guard<std::mutex> hold(lib.lock);
    lib.output = std::make_unique<AudioOutput>(std::move(out));
    // A program that never frees the library has it freed with the
    // application object, while the media stack can still close its streams.
    static const bool freedWithTheApplication = [] {
        qAddPostRoutine([] { BASS_Free(); });
        return true;
    }();
    Q_UNUSED(freedWithTheApplication);
    return ok();
}

BOOL BASS_Free()
{
    Library &lib = library();
    std::unique_ptr<AudioOutput> output;
    {
        std::lock_guard<std::mutex> hold(lib.lock);
        if (!lib.output)
            return fail(BASS_ERROR_INIT);
        // Moved out under the lock so the output thread ends without it held; clearing the streams
        // drops only the library's references.
        output = std::move(lib.output);
        lib.streams.clear();
    }
    output.reset(); // ends the output thread and every device stream on it
    return ok();
}

HPLUGIN BASS_PluginLoad(const char *file, DWORD)
{
    if (!file)
        return failWith<HPLUGIN>(BASS_ERROR_FILEOPEN, 0);
    // Plug-ins are matched by file name alone, ignoring case; nothing is read from disk.
    for (const PluginKind &p : plugins) {
        if (qstricmp(file, p.name) != 0)
            continue;
        // A plug-in none of whose codecs FFmpeg decodes fails as if the file were missing.
        if (!decodable(p))
            return failWith<HPLUGIN>(BASS_ERROR_FILEOPEN, 0);
        Library &lib = library();
        std::lock_guard<std::mutex> hold(lib.lock);
        // Loading twice sets BASS_ERROR_ALREADY but still returns the handle.
        if (lib.loaded.count(p.handle))
            return failWith<HPLUGIN>(BASS_ERROR_ALREADY, p.handle);
        lib.loaded[p.handle] = &p;
        lastError = BASS_OK;
        return p.handle;
    }
    return failWith<HPLUGIN>(BASS_ERROR_FILEOPEN, 0);
}

HSTREAM BASS_StreamCreateFile(BOOL mem, const void *file, QWORD offset, QWORD length, DWORD flags)
{
    return createStream(Opener::Generic, mem, file, offset, length, flags);
}

HSTREAM BASS_FLAC_StreamCreateFile(BOOL mem, const void *file, QWORD offset, QWORD length, DWORD flags)
{
    return createStream(Opener::Flac, mem, file, offset, length, flags);
}

HSTREAM BASS_WMA_StreamCreateFile(BOOL mem, const void *file, QWORD offset, QWORD length, DWORD flags)
{
    return createStream(Opener::Wma, mem, file, offset, length, flags);
}

HSTREAM BASS_CD_StreamCreateFile(const char *, DWORD)
{
    // CD tracks never open; the error only tells whether the library is initialised.
    return failWith<HSTREAM>(outputOf() ? BASS_ERROR_FILEOPEN : BASS_ERROR_INIT, 0);
}

BOOL BASS_StreamFree(HSTREAM handle)
{
    Library &lib = library();
    std::shared_ptr<AudioStream> stream;
    AudioOutput *output;
    {
        std::lock_guard<std::mutex> hold(lib.lock);
        auto it = lib.streams.find(handle);
        if (it == lib.streams.end())
            return fail(BASS_ERROR_HANDLE);
        stream = it->second;
        lib.streams.erase(it);
        output = lib.output.get();
    }
    {
        std::lock_guard<std::mutex> hold(stream->lock);
        // The handle is gone before this; the new generation stops the output thread feeding the
        // stream, and drop then stops its device stream.
        ++stream->generation;
        stream->state = AudioStream::State::Stopped;
        stream->hasSink = false;
    }
    // Asked even with no device stream; the worker ignores streams it does not have.
    if (output)
        output->drop(stream);
    return ok();
}

BOOL BASS_ChannelGetInfo(DWORD handle, BASS_CHANNELINFO *info)
{
    const auto stream = streamOf(handle);
    if (!stream)
        return fail(BASS_ERROR_HANDLE);
    if (!info)
        return fail(BASS_ERROR_ILLPARAM);
    *info = stream->info;
    return ok();
}

QWORD BASS_ChannelGetLength(DWORD handle, DWORD mode)
{
    const auto stream = streamOf(handle);
    if (!stream)
        return failWith(BASS_ERROR_HANDLE, NoValue);
    if (mode != BASS_POS_BYTE)
        return failWith(BASS_ERROR_NOTAVAIL, NoValue);
    if (stream->lengthFrames < 0)
        return failWith(BASS_ERROR_NOTAVAIL, NoValue);
    lastError = BASS_OK;
    // Bytes count 16-bit samples of the file's rate and channels, whatever the decoded format:
    // 441000 frames in stereo give 1764000.
    return QWORD(stream->lengthFrames) * QWORD(stream->frameBytes());
}

QWORD BASS_ChannelGetPosition(DWORD handle, DWORD mode)
{
    const auto stream = streamOf(handle);
    if (!stream)
        return failWith(BASS_ERROR_HANDLE, NoValue);
    if (mode != BASS_POS_BYTE)
        return failWith(BASS_ERROR_NOTAVAIL, NoValue);
    std::lock_guard<std::mutex> hold(stream->lock);
    lastError = BASS_OK;
    return QWORD(stream->currentFrames()) * QWORD(stream->frameBytes());
}

BOOL BASS_ChannelSetPosition(DWORD handle, QWORD pos, DWORD mode)
{
    const auto stream = streamOf(handle);
    if (!stream)
        return fail(BASS_ERROR_HANDLE);
    if (mode != BASS_POS_BYTE)
        return fail(BASS_ERROR_NOTAVAIL);
    AudioOutput *output = outputOf();
    std::lock_guard<std::mutex> hold(stream->lock);
    // Rounds down to a whole frame: with stereo's 4-byte frames, byte 10 is frame 2. A frame
    // exactly at the length is allowed.
    const qint64 frame = qint64(pos / QWORD(stream->frameBytes()));
    if (stream->lengthFrames >= 0 && frame > stream->lengthFrames)
        return fail(BASS_ERROR_POSITION);
    moveTo(*stream, frame);
    // Playing: a new device stream starts at once from frame.
    if (stream->state == AudioStream::State::Playing && output) {
        startDeviceStream(stream, output);
    } else if (stream->hasSink && output) {
        stream->hasSink = false; // a paused stream starts afresh from here when played
        output->drop(stream);
    }
    return ok();
}

double BASS_ChannelBytes2Seconds(DWORD handle, QWORD pos)
{
    const auto stream = streamOf(handle);
    if (!stream)
        return failWith(BASS_ERROR_HANDLE, -1.0);
    lastError = BASS_OK;
    // Seconds from the same 16-bit byte units: 176400 bytes of 44.1 kHz stereo are 1 second.
    return double(pos) / (double(stream->info.freq) * stream->frameBytes());
}

BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value)
{
    const auto stream = streamOf(handle);
    if (!stream)
        return fail(BASS_ERROR_HANDLE);
    if (attrib != BASS_ATTRIB_VOL)
        return fail(BASS_ERROR_ILLTYPE);
    AudioOutput *output = outputOf();
    std::lock_guard<std::mutex> hold(stream->lock);
    // Clamped to 0 to 1; a stream without a device stream takes it when the worker starts one.
    stream->volume = qBound(0.0f, value, 1.0f);
    if (stream->hasSink && output)
        output->setVolume(stream, stream->volume);
    return ok();
}

BOOL BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float *value)
{
    const auto stream = streamOf(handle);
    if (!stream)
        return fail(BASS_ERROR_HANDLE);
    if (attrib != BASS_ATTRIB_VOL || !value)
        return fail(BASS_ERROR_ILLTYPE);
    std::lock_guard<std::mutex> hold(stream->lock);
    *value = stream->volume;
    return ok();
}

BOOL BASS_ChannelPlay(DWORD handle, BOOL restart)
{
    const auto stream = streamOf(handle);
    if (!stream)
        return fail(BASS_ERROR_HANDLE);
    AudioOutput *output = outputOf();
    // Playing needs an output; without one the stream is left untouched.
    if (!output)
        return fail(BASS_ERROR_INIT);
    std::lock_guard<std::mutex> hold(stream->lock);
    if (!restart && stream->state == AudioStream::State::Playing)
        return ok();
    // Paused with its device stream still there: that one resumes, keeping what the device holds.
    if (!restart && stream->state == AudioStream::State::Paused && stream->hasSink) {
        stream->state = AudioStream::State::Playing;
        output->resume(stream);
        return ok();
    }
    // A stopped stream, or a paused one whose device stream was dropped,
    // stands at its position.
    moveTo(*stream, restart || stream->ended ? 0 : stream->position);
    // moveTo above went to 0 on restart or after the end, otherwise it kept the position; the
    // device stream starts afresh either way.
    stream->state = AudioStream::State::Playing;
    stream->hasSink = true;
    startDeviceStream(stream, output);
    return ok();
}

BOOL BASS_ChannelPause(DWORD handle)
{
    const auto stream = streamOf(handle);
    if (!stream)
        return fail(BASS_ERROR_HANDLE);
    AudioOutput *output = outputOf();
    std::lock_guard<std::mutex> hold(stream->lock);
    // Only a playing stream pauses: a paused one gives BASS_ERROR_ALREADY, a stopped one
    // BASS_ERROR_NOPLAY.
    if (stream->state != AudioStream::State::Playing)
        return fail(stream->state == AudioStream::State::Paused ? BASS_ERROR_ALREADY : BASS_ERROR_NOPLAY);
    stream->state = AudioStream::State::Paused;
    // Only suspended, so BASS_ChannelPlay can resume the same device stream.
    if (output)
        output->suspend(stream);
    return ok();
}

BOOL BASS_ChannelStop(DWORD handle)
{
    const auto stream = streamOf(handle);
    if (!stream)
        return fail(BASS_ERROR_HANDLE);
    AudioOutput *output = outputOf();
    std::lock_guard<std::mutex> hold(stream->lock);
    if (stream->state != AudioStream::State::Stopped) {
        // Taken before the state changes, as currentFrames reads the device's counts only while
        // the stream is not stopped.
        stream->position = stream->currentFrames();
        stream->state = AudioStream::State::Stopped;
    }
    // Bumped even for a stopped stream, so a start still queued on the output thread does nothing.
    ++stream->generation;
    if (stream->hasSink && output)
        output->drop(stream);
    stream->hasSink = false;
    return ok();
}

DWORD BASS_ChannelIsActive(DWORD handle)
{
    const auto stream = streamOf(handle);
    if (!stream)
        return failWith<DWORD>(BASS_ERROR_HANDLE, BASS_ACTIVE_STOPPED);
    std::lock_guard<std::mutex> hold(stream->lock);
    lastError = BASS_OK;
    // A stream the worker found drained or failed already reads stopped here.
    switch (stream->state) {
    case AudioStream::State::Playing: return BASS_ACTIVE_PLAYING;
    case AudioStream::State::Paused: return BASS_ACTIVE_PAUSED;
    default: return BASS_ACTIVE_STOPPED;
    }
}

qint64 AudioStreamFirstSampleNs(DWORD handle)
{
    const auto stream = streamOf(handle);
    // 0 for an unknown handle or before samples reached the device; this call leaves the error
    // code as it was.
    return stream ? stream->firstSampleNs.load() : 0;
}

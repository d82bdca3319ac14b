#include "platform/media/ffmpeglibraries.h"

#include "platform/media/ffmpegdecodersasbuilt.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <atomic>
#include <dlfcn.h>
#include <iterator>

extern "C" {
#include <libavcodec/version.h>
#include <libavformat/version.h>
#include <libavutil/macros.h>
#include <libavutil/version.h>
#include <libswresample/version.h>
}

namespace {

// The sonames the build is compiled against: another major version has
// another ABI. Named without a folder, they are found where the loader
// finds every other library. Dependencies come first.
const char *const kSonames[] = {
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
};

constexpr int kAudioDecodersAsBuilt[] = {VIDORIA_FFMPEG_AUDIO_DECODERS};

using Handles = std::array<void *, std::size(kSonames)>;

// Set once the libraries have been loaded or have failed to load.
std::atomic<bool> loadTried{false};

template <typename Function>
bool resolve(const Handles &handles, const char *name, Function *function)
{
    for (void *handle : handles) {
        if (void *address = dlsym(handle, name)) {
            *function = reinterpret_cast<Function>(address);
            return true;
        }
    }
    qWarning("Audio and video files cannot be read: %s is missing from the FFmpeg libraries", name);
    return false;
}

const FfmpegLibraries *load()
{
    static FfmpegLibraries functions;
    Handles handles = {};
    for (size_t i = 0; i < std::size(kSonames); ++i) {
        // Kept for the life of the process: the functions point into them.
        handles[i] = dlopen(kSonames[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            qWarning("Audio and video files cannot be read: %s", dlerror());
            return nullptr;
        }
    }
    bool complete = true;
#define VIDORIA_FFMPEG_RESOLVE(name) complete = resolve(handles, #name, &functions.name) && complete;
    VIDORIA_FFMPEG_FUNCTIONS(VIDORIA_FFMPEG_RESOLVE)
#undef VIDORIA_FFMPEG_RESOLVE
    if (!complete)
        return nullptr;
    // The program reports through its own results, never on the terminal.
    functions.av_log_set_level(AV_LOG_QUIET);
    return &functions;
}

} // namespace

const FfmpegLibraries *Ffmpeg()
{
    static const FfmpegLibraries *const libraries = [] {
        const FfmpegLibraries *loaded = load();
        loadTried = true;
        return loaded;
    }();
    return libraries;
}

QByteArrayList FfmpegSonames()
{
    return QByteArrayList(std::begin(kSonames), std::end(kSonames));
}

bool FfmpegHasAudioDecoder(int codecId)
{
    if (!loadTried)
        return std::find(std::begin(kAudioDecodersAsBuilt), std::end(kAudioDecodersAsBuilt), codecId)
            != std::end(kAudioDecodersAsBuilt);
    const FfmpegLibraries *ff = Ffmpeg();
    return ff && ff->avcodec_find_decoder(AVCodecID(codecId));
}

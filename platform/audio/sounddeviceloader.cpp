#include "platform/audio/bass.h"
#include "platform/audio/sounddevice.h"

#include <QFileInfo>
#include <QLibrary>

#include <future>
#include <mutex>

namespace {

// Only beside the program's own file: libexec/vidoria/ once installed, the
// build folder in the build, where the build also places it beside each test
// and benchmark. No other folder is looked in, so a copy of the program never
// loads a module it was not installed with. Read from the kernel's link, which
// needs no application object and names the file even when started by a
// relative path or through a symbolic link.
QString modulePath()
{
    const QFileInfo program(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    return program.absolutePath() + QStringLiteral("/" VIDORIA_SOUND_MODULE_NAME);
}

OpenSoundDeviceFunction loadModule(const QString &path)
{
    // Kept loaded: the media stack it brings stays for the process.
    QLibrary module(path);
    if (!module.load()) {
        qWarning("The sound output module could not be loaded: %s", qPrintable(module.errorString()));
        return nullptr;
    }
    return reinterpret_cast<OpenSoundDeviceFunction>(module.resolve(VIDORIA_SOUND_DEVICE_ENTRY));
}

std::shared_future<OpenSoundDeviceFunction> &moduleEntry()
{
    static std::shared_future<OpenSoundDeviceFunction> entry;
    return entry;
}

std::once_flag moduleLoadStarted;

} // namespace

void PreloadSoundDevice()
{
    std::call_once(moduleLoadStarted,
                   [] { moduleEntry() = std::async(std::launch::async, loadModule, modulePath()).share(); });
}

std::unique_ptr<SoundDevice> OpenDefaultSoundDevice(unsigned freq, int *error)
{
    PreloadSoundDevice();
    const OpenSoundDeviceFunction open = moduleEntry().get();
    if (!open) {
        *error = BASS_ERROR_DRIVER;
        return nullptr;
    }
    *error = BASS_OK;
    return std::unique_ptr<SoundDevice>(open(freq, error));
}

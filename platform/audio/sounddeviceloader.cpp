#include "platform/audio/bass.h"
#include "platform/audio/sounddevice.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include <future>
#include <mutex>

namespace {

// Beside the program once installed; the tests and benchmarks, in folders of
// their own, find it where the build made it.
QString modulePath()
{
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/" VIDORIA_SOUND_MODULE_NAME);
        if (QFileInfo(beside).isFile())
            return beside;
    }
    return QStringLiteral(VIDORIA_SOUND_MODULE_BUILD_PATH);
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

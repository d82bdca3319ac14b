/*
 * Two driver commands for the audio library: probe measures one file's length, and play sounds a
 * file through the preview player for a given number of seconds and reports where playback
 * reached. Each starts the library first and returns -1 on bad arguments, so the driver prints its
 * usage, or 1 when the library does not start. Once the library has started, each frees it with
 * BASS_Free before returning.
 */
#include "core/audiopreviewplayer.h"
#include "core/audioprobe.h"
#include "core/audiostartup.h"
#include "tests/drive/drivecommands.h"

#include <QEventLoop>
#include <QTimer>

namespace {

// Starts the audio library as the main window does; prints why when it can't.
bool startAudio(const QString &command)
{
    // A nonzero return is taken as the library's error code; zero means it started.
    if (const int error = StartAudioLibrary(nullptr)) {
        DrivePrint(QStringLiteral("%1: no audio device (error %2)").arg(command).arg(error));
        return false;
    }
    return true;
}

QString seconds(double value)
{
    // Three decimals, so 2.5 prints as 2.500.
    return QString::number(value, 'f', 3);
}

} // namespace

static DriveCommandRegistration probe("probe", "probe AUDIO", [](const QStringList &args) {
    const QStringList files = DrivePositional(args);
    if (files.size() != 1)
        return -1;
    if (!startAudio(QStringLiteral("probe")))
        return 1;
    double duration = 0;
    // A refused file still exits with 0; the printed line carries the outcome.
    if (ProbeAudioFile(files[0], &duration))
        DrivePrint(QStringLiteral("probe: ok %1 %2").arg(seconds(duration), FormatDuration(duration)));
    else
        DrivePrint(QStringLiteral("probe: refused"));
    BASS_Free();
    return 0;
});

static DriveCommandRegistration play("play", "play AUDIO SECONDS", [](const QStringList &args) {
    const QStringList values = DrivePositional(args);
    bool isNumber = false;
    // Anything but exactly two positionals leaves isNumber false and brings the usage, as does a
    // negative length.
    const double wanted = values.size() == 2 ? values[1].toDouble(&isNumber) : 0;
    if (!isNumber || wanted < 0)
        return -1;
    if (!startAudio(QStringLiteral("play")))
        return 1;
    // Deleted and reset to null on every path below, after the last use of its stream.
    g_pAudioPreviewPlayer = new AudioPreviewPlayer(1.0f);
    int code = 0;
    if (g_pAudioPreviewPlayer->Open(values[0]) != 0) {
        DrivePrint(QStringLiteral("play: not opened (error %1)").arg(BASS_ErrorGetCode()));
        code = 1;
    } else if (!BASS_ChannelPlay(g_pAudioPreviewPlayer->stream, FALSE)) {
        DrivePrint(QStringLiteral("play: not played (error %1)").arg(BASS_ErrorGetCode()));
        code = 1;
    } else {
        QEventLoop wait;
        // The wait runs the event loop rather than sleeping; 1.5 seconds waits 1500 ms.
        QTimer::singleShot(int(wanted * 1000), &wait, &QEventLoop::quit);
        wait.exec();
        // The position is read after the wait, in bytes, and turned into seconds of that stream.
        const HSTREAM stream = g_pAudioPreviewPlayer->stream;
        DrivePrint(
            QStringLiteral("play: %1")
                .arg(seconds(BASS_ChannelBytes2Seconds(stream, BASS_ChannelGetPosition(stream, BASS_POS_BYTE)))));
    }
    delete g_pAudioPreviewPlayer;
    g_pAudioPreviewPlayer = nullptr;
    BASS_Free();
    return code;
});

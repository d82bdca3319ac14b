#include "encodecommands.h"

#include "drivecommands.h"

#include "appsettings.h"
#include "audioprobe.h"
#include "bass.h"
#include "cvidoriavideobuildprogressdlg.h"
#include "mediatables.h"
#include "toolsizes.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

namespace {

QString resultName(int result)
{
    switch (result) {
    case BUILD_DONE: return QStringLiteral("done");
    case BUILD_CANCELED: return QStringLiteral("canceled");
    case BUILD_PERMISSION_DENIED: return QStringLiteral("permission-denied");
    case BUILD_FAILED: return QStringLiteral("failed");
    }
    return QString::number(result);
}

double probeDuration(const QString &audio)
{
    static const bool started = [] {
        if (!BASS_Init(-1, 44100, 0, nullptr, nullptr))
            return false;
        for (const char *plugin : {"bass_aac.dll", "bass_ac3.dll", "basswma.dll", "bassflac.dll"})
            BASS_PluginLoad(plugin, 0);
        return true;
    }();
    double duration = 0;
    if (!started || !ProbeAudioFile(audio, &duration))
        return -1;
    return duration;
}

} // namespace

int DriveEncode(const QString &picture, const QString &audio, int sizeIndex, const QString &output,
                double cancelAfter)
{
    if (sizeIndex < 0 || sizeIndex >= kVideoSizePresetCount)
        return -1;
    if (g_strEncoderPath.isEmpty() || g_strEncoderPath == QLatin1String("x"))
        g_strEncoderPath = QStringLiteral(VIDORIA_ENCODER_PATH);
    g_nTargetVideoSize = sizeIndex;

    double duration = probeDuration(audio);
    if (duration < 0) {
        DrivePrint(QStringLiteral("duration: unknown"));
        duration = 0;
    } else {
        DrivePrint(QStringLiteral("duration: %1").arg(duration, 0, 'f', 3));
    }

    CVidoriaVideoBuildProgressDlg dialog(picture, audio, duration, output);
    QString shown;
    QObject::connect(&dialog, &CVidoriaVideoBuildProgressDlg::percentTextChanged, &dialog,
                     [&shown](const QString &text) {
                         if (text == shown)
                             return;
                         shown = text;
                         DrivePrint(QStringLiteral("progress: ") + text);
                     });
    if (cancelAfter >= 0) {
        QTimer::singleShot(int(cancelAfter * 1000), &dialog, [&dialog] {
            if (dialog.CancelButton())
                dialog.CancelButton()->click();
        });
    }
    DrivePrint(QStringLiteral("result: ") + resultName(dialog.DoModal()));
    return 0;
}

static DriveCommandRegistration encode(
    "encode", "encode PICTURE AUDIO SIZEINDEX OUTPUT [--cancel-after SECONDS] [--encoder PATH]",
    [](const QStringList &args) {
        const QStringList positional = DrivePositional(args);
        if (positional.size() != 4)
            return -1;
        bool ok = false;
        const int sizeIndex = positional[2].toInt(&ok);
        if (!ok)
            return -1;
        const double cancelAfter = DriveOption(args, QStringLiteral("cancel-after"), QStringLiteral("-1")).toDouble();
        const QString encoder = DriveOption(args, QStringLiteral("encoder"));
        if (!encoder.isEmpty())
            g_strEncoderPath = encoder;
        return DriveEncode(positional[0], positional[1], sizeIndex, positional[3], cancelAfter);
    });

#include "core/encoding/encoderarguments.h"

#include "core/filefunctions.h"
#include "platform/audio/audiocontainers.h"

#include <QFileInfo>

bool IsWebmOutput(const QString &outputPath)
{
    return GetExtension(outputPath) == QLatin1String("webm");
}

QString EncoderFileArgument(const QString &path)
{
    return QStringLiteral("file:") + QFileInfo(path).absoluteFilePath();
}

QString AudioFormatWhitelist()
{
    return QString::fromLatin1(kAudioContainerWhitelist);
}

QStringList BuildEncoderArguments(const QString &picturePath, const QString &audioPath, int width, int height,
                                  const QString &outputPath)
{
    const bool webm = IsWebmOutput(outputPath);
    const QString size = QStringLiteral("%1x%2").arg(width).arg(height);

    // The picture is read as one still, never as a numbered sequence.
    QStringList arguments = {
        QStringLiteral("-y"),   QStringLiteral("-f"),    QStringLiteral("image2"), QStringLiteral("-pattern_type"),
        QStringLiteral("none"), QStringLiteral("-loop"), QStringLiteral("1")};
    // Reading the still at the output's 6 frames per second instead of 25
    // and dropping most gives the same frames for a quarter of the work.
    if (webm)
        arguments << QStringLiteral("-framerate") << QStringLiteral("6");
    arguments << QStringLiteral("-i")
              << EncoderFileArgument(picturePath)
              // A playlist or a concat script named like a song would make the
              // encoder open the files listed inside it.
              << QStringLiteral("-format_whitelist") << AudioFormatWhitelist() << QStringLiteral("-i")
              << EncoderFileArgument(audioPath)
              // Cover art or a video track in the audio file must not take
              // the place of the picture.
              << QStringLiteral("-map") << QStringLiteral("0:v:0") << QStringLiteral("-map") << QStringLiteral("1:a:0")
              << QStringLiteral("-s") << size;
    if (webm) {
        // A picture with an alpha channel would otherwise pick VP8's alpha
        // mode, which this encoder cannot open.
        arguments << QStringLiteral("-r") << QStringLiteral("6") << QStringLiteral("-pix_fmt")
                  << QStringLiteral("yuv420p") << QStringLiteral("-c:v") << QStringLiteral("vp8")
                  << QStringLiteral("-c:a") << QStringLiteral("libvorbis");
    } else {
        arguments << QStringLiteral("-r") << QStringLiteral("30") << QStringLiteral("-vb") << QStringLiteral("19000")
                  << QStringLiteral("-c:v") << QStringLiteral("mpeg1video") << QStringLiteral("-c:a")
                  << QStringLiteral("mp2");
    }
    // One still frame after another gives the encoder's extra threads
    // nothing to share: VP8's spin in their row waits and MPEG-1's split
    // every picture into slices, so one thread is faster and, for VP8 with
    // its quantizer floor at 2 instead of 4, no worse to look at than the
    // default of one thread per core. VP8's second speed step searches less
    // for motion a still has none of, and still looks as good; the third
    // begins to show on smooth gradients.
    arguments << QStringLiteral("-threads") << QStringLiteral("1");
    if (webm)
        arguments << QStringLiteral("-qmin") << QStringLiteral("2") << QStringLiteral("-cpu-used")
                  << QStringLiteral("2");
    arguments << QStringLiteral("-shortest") << EncoderFileArgument(outputPath);
    return arguments;
}

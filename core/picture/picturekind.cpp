#include "core/picture/picturekind.h"

#include "core/appsettings.h"
#include "core/filefunctions.h"
#include "core/mediatables.h"
#include "core/picture/imagetoollimits.h"
#include "core/picture/pictureconfig.h"
#include "core/picture/pictureheader.h"

#include <algorithm>

QSize JpegDecodeSize(const QSize &stored, const QSize &hint)
{
    if (hint.isEmpty())
        return stored;
    // The tool asks for 1/d with d the whole times hint fits; the decoder then
    // takes the smallest k/8 that is at least 1/d, rounding sizes up.
    const int d = std::max(1, std::min(stored.width() / hint.width(), stored.height() / hint.height()));
    const int k = (8 + d - 1) / d;
    auto scaled = [k](int side) { return int((qint64(side) * k + 7) / 8); };
    return QSize(scaled(stored.width()), scaled(stored.height()));
}

QString PictureCoderOf(const QString &path, const QSize &fitInto)
{
    if (!FileExists(path))
        return QString();
    const PictureHeader header = ReadPictureHeader(path);
    if (header.coder.isEmpty())
        return QString();
    // Only a JPEG is decoded smaller than it is stored.
    const bool jpeg = header.coder == QLatin1String("JPEG");
    const QSize decoded = jpeg ? JpegDecodeSize(header.size, fitInto) : header.size;
    const QSize canvas = jpeg ? decoded : header.canvas;
    // The tool is asked for its limits only about a picture that could pass them.
    const QList<int> copies = FittingCopies(header.coder, header.layout);
    auto holds = [&](const QSize &size) {
        return HeldByEveryPolicy(size, copies) || ImageToolLimitsOf(g_strImageToolPath).Holds(size, copies);
    };
    return holds(decoded) && holds(canvas) ? header.coder : QString();
}

QString PictureCoderOf(const QString &path)
{
    // A larger copy needs more of a JPEG decoded, so the largest size decides.
    QSize largest(0, 0);
    for (const VideoSizePreset &preset : g_VideoSizePresets)
        if (preset.width * preset.height > largest.width() * largest.height())
            largest = QSize(preset.width, preset.height);
    return PictureCoderOf(path, largest);
}

QString StandardColourProfile()
{
    static const QString path = [] {
        const QString found = QString::fromUtf8(VIDORIA_SRGB_PROFILE_PATH);
        return FileExists(found) ? found : QString();
    }();
    return path;
}

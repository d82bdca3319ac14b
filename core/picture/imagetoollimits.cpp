#include "core/picture/imagetoollimits.h"

#include "core/toolrunner.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();

// A pixel of a 16-bit tool's cache: four 16-bit channels, and a 16-bit index
// for a CMYK or palette picture.
constexpr qint64 kCacheBytesPerPixel = 10;

// "16KP", "128MP", "256MiB", "1GiB", "15000", "unlimited"; -1 when unreadable.
qint64 parseAmount(const QString &text)
{
    if (text == QLatin1String("unlimited"))
        return kUnlimited;
    static const QRegularExpression form(QStringLiteral("^([0-9.]+)\\s*([KMGTPE]?)(i?)([BP]?)$"));
    const QRegularExpressionMatch m = form.match(text);
    bool ok = false;
    const double number = m.hasMatch() ? m.captured(1).toDouble(&ok) : 0;
    if (!ok)
        return -1;
    const double base = m.captured(3).isEmpty() ? 1000.0 : 1024.0;
    double value = number;
    for (int i = QStringLiteral(" KMGTPE").indexOf(m.captured(2).isEmpty() ? QStringLiteral(" ") : m.captured(2));
         i > 0; --i)
        value *= base;
    return value >= double(kUnlimited) ? kUnlimited : qint64(value);
}

} // namespace

ImageToolLimits ImageToolLimits::Standard()
{
    return {16000, 16000, 128000000, 256LL << 20, 512LL << 20, 1LL << 30};
}

bool ImageToolLimits::Holds(const QSize &size) const
{
    if (size.width() <= 0 || size.height() <= 0 || size.width() > width || size.height() > height)
        return false;
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > kUnlimited / kCacheBytesPerPixel)
        return false;
    const qint64 bytes = pixels * kCacheBytesPerPixel;
    if (pixels > area)
        return bytes <= disk;
    return bytes <= std::max({memory, map, disk});
}

bool HeldByEveryPolicy(const QSize &size)
{
    // 4096 x 4096 at 10 bytes a pixel is 160 MiB: within the tightest policy
    // known (16KP wide and high, 256MiB of memory).
    return size.width() > 0 && size.height() > 0 && size.width() <= 4096 && size.height() <= 4096;
}

ImageToolLimits ParseImageToolLimits(const QByteArray &output)
{
    ImageToolLimits limits = ImageToolLimits::Standard();
    const struct
    {
        const char *name;
        qint64 ImageToolLimits::*field;
    } names[] = {
        {"Width", &ImageToolLimits::width},   {"Height", &ImageToolLimits::height}, {"Area", &ImageToolLimits::area},
        {"Memory", &ImageToolLimits::memory}, {"Map", &ImageToolLimits::map},       {"Disk", &ImageToolLimits::disk},
    };
    for (const QByteArray &line : output.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        for (const auto &n : names) {
            if (name != n.name)
                continue;
            const qint64 amount = parseAmount(QString::fromLatin1(line.mid(colon + 1).trimmed()));
            if (amount >= 0)
                limits.*n.field = amount;
        }
    }
    return limits;
}

ImageToolLimits ImageToolLimitsOf(const QString &toolPath)
{
    static QHash<QString, ImageToolLimits> known;
    const auto found = known.constFind(toolPath);
    if (found != known.constEnd())
        return *found;
    QByteArray output;
    int exitCode = -1;
    const bool told =
        RunTool({QStringLiteral("-list"), QStringLiteral("resource")}, &output, nullptr, toolPath, &exitCode)
        && exitCode == 0;
    const ImageToolLimits limits = told ? ParseImageToolLimits(output) : ImageToolLimits::Standard();
    // A tool that could not say is asked again next time.
    if (told)
        known.insert(toolPath, limits);
    return limits;
}

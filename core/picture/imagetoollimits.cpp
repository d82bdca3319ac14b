#include "core/picture/imagetoollimits.h"

#include "core/toolrunner.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();

constexpr int kColourPixel = 8;
constexpr int kIndexedPixel = 10;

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

bool ImageToolLimits::Holds(const QSize &size, const QList<int> &copyBytesPerPixel) const
{
    if (size.width() <= 0 || size.height() <= 0 || size.width() > width || size.height() > height)
        return false;
    const qint64 pixels = qint64(size.width()) * size.height();
    // Each copy goes, as the tool places it, to memory when it is small
    // enough for both the area and what memory has left, else to disk.
    qint64 memoryLeft = pixels <= area ? memory : 0;
    qint64 diskLeft = disk;
    for (const int perPixel : copyBytesPerPixel) {
        if (pixels > kUnlimited / perPixel)
            return false;
        const qint64 bytes = pixels * perPixel;
        if (bytes <= memoryLeft)
            memoryLeft -= bytes;
        else if (bytes <= diskLeft)
            diskLeft -= bytes;
        else
            return false;
    }
    return true;
}

QList<int> FittingCopies(const QString &coder, PixelLayout layout)
{
    QList<int> copies;
    switch (layout) {
    case PixelLayout::Colour: copies = {kColourPixel}; break;
    case PixelLayout::Indexed: copies = {kIndexedPixel}; break;
    // Dropping the index makes a new copy while the old one is still held.
    case PixelLayout::Converted: copies = {kIndexedPixel, kColourPixel}; break;
    }
    // A GIF frame is laid onto a copy of its canvas, which then takes an alpha channel.
    if (coder == QLatin1String("GIF"))
        copies = {kIndexedPixel, kIndexedPixel, kColourPixel};
    return copies;
}

bool HeldByEveryPolicy(const QSize &size, const QList<int> &copyBytesPerPixel)
{
    // 160 MiB and 4096 pixels a side: within the tightest policy known (16KP
    // wide and high, 256MiB of memory).
    if (size.width() <= 0 || size.height() <= 0 || size.width() > 4096 || size.height() > 4096)
        return false;
    qint64 bytes = 0;
    for (const int perPixel : copyBytesPerPixel)
        bytes += qint64(size.width()) * size.height() * perPixel;
    return bytes <= 160LL << 20;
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

#pragma once

#include "core/picture/pictureheader.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

// The image tool's resource policy: it refuses to hold a picture wider or
// higher than width or height, and keeps the pixels of each copy in memory
// or on disk (mapped, when the map limit allows), each up to its own byte
// limit for all copies together; a copy of more than area pixels goes to disk
// alone.
struct ImageToolLimits
{
    qint64 width;
    qint64 height;
    qint64 area;
    qint64 memory;
    qint64 map;
    qint64 disk;

    // The limits of the distribution's own policy, for a tool that does not say.
    static ImageToolLimits Standard();

    // True when the tool can hold, all at once, full-size copies of a
    // decoded picture of this size, one of each of these bytes per pixel.
    bool Holds(const QSize &size, const QList<int> &copyBytesPerPixel) const;
};

// The full-size copies the tool holds at once while it makes the fitted copy
// of a picture of this decoder and layout, as bytes per pixel of each: a
// pixel is four 16-bit channels, and a palette or CMYK index 16 bits more.
QList<int> FittingCopies(const QString &coder, PixelLayout layout);

// True for a picture small enough for any resource policy the tool is
// shipped with, so its limits need not be asked about it.
bool HeldByEveryPolicy(const QSize &size, const QList<int> &copyBytesPerPixel);

// The limits in "-list resource" output ("Width: 16KP", "Disk: 1GiB",
// "unlimited"); a limit missing from it keeps its standard value.
ImageToolLimits ParseImageToolLimits(const QByteArray &output);

// The limits of the tool at toolPath, asked once per tool and kept.
ImageToolLimits ImageToolLimitsOf(const QString &toolPath);

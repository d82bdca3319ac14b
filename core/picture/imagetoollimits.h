#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// The image tool's resource policy: it refuses to hold a picture wider or
// higher than width or height, and keeps the pixels of one in memory, a
// mapped file or on disk, each up to its own byte limit; a picture of more
// than area pixels goes to disk alone.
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

    // True when the tool can hold a decoded picture of this size.
    bool Holds(const QSize &size) const;
};

// True for a picture small enough for any resource policy the tool is
// shipped with, so its limits need not be asked about it.
bool HeldByEveryPolicy(const QSize &size);

// The limits in "-list resource" output ("Width: 16KP", "Disk: 1GiB",
// "unlimited"); a limit missing from it keeps its standard value.
ImageToolLimits ParseImageToolLimits(const QByteArray &output);

// The limits of the tool at toolPath, asked once per tool and kept.
ImageToolLimits ImageToolLimitsOf(const QString &toolPath);

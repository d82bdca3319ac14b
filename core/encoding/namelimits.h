#pragma once

#include <QString>

// How long one name and a whole path may be, in bytes, on the file system
// that holds a folder; 0 where it sets no limit or cannot be asked.
struct NameLimits
{
    long name = 0;
    long path = 0; // counting the terminating NUL, as the system does
};

NameLimits NameLimitsIn(const QString &folder);
// True when the last name of path and the whole of it fit limits.
bool FitsNameLimits(const QString &path, const NameLimits &limits);

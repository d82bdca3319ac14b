/*
 * Joins and tests paths that use '/' as the only separator.
 */
#include "core/paths.h"

QString JoinPath(const QString &base, const QString &name)
{
    // JoinPath("/", "a") gives "/a", not "//a".
    if (base.endsWith(kPathSeparator))
        return base + name;
    return base + kPathSeparator + name;
}

bool IsFullPath(const QString &path)
{
    return path.startsWith(kPathSeparator);
}

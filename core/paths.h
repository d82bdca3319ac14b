#pragma once

#include <QString>

// The one path separator; "/" alone is the only root.
inline constexpr QChar kPathSeparator = u'/';

// base and name with one separator between them.
QString JoinPath(const QString &base, const QString &name);

// True for a path that starts at the root; a relative one would be found from
// wherever the program happens to be started.
bool IsFullPath(const QString &path);

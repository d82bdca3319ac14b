#pragma once

#include "core/encoding/buildverdict.h"

#include <QString>

#include <optional>

// Why the job may not write outputPath, decided before anything runs: the
// output is the picture or the audio (by any name: a link, "..", a hard
// link), or a folder, a pipe or a device stands there (failed, with the
// message); a regular file there may not be written (permission denied).
// Nothing when the job may go on.
std::optional<BuildVerdict> RefuseOutputTarget(const QString &outputPath, const QString &picturePath,
                                               const QString &audioPath);

/*
 * Asks the file system that holds a folder for its name and path limits, and checks a path's bytes
 * against them, with a limit of 0 counting as none.
 */
#include "core/encoding/namelimits.h"

#include <QByteArray>
#include <QFile>

#include <unistd.h>

NameLimits NameLimitsIn(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    NameLimits limits;
    // pathconf gives -1 when there is no limit or the question fails; qMax turns both into 0.
    limits.name = qMax(0L, ::pathconf(name.constData(), _PC_NAME_MAX));
    limits.path = qMax(0L, ::pathconf(name.constData(), _PC_PATH_MAX));
    return limits;
}

bool FitsNameLimits(const QString &path, const NameLimits &limits)
{
    const QByteArray bytes = QFile::encodeName(path);
    const qsizetype nameBytes = bytes.size() - (bytes.lastIndexOf('/') + 1);
    if (limits.name > 0 && nameBytes > limits.name)
        return false;
    // The path limit counts the NUL, so with a limit of 4096 a path may take 4095 bytes.
    return limits.path <= 0 || bytes.size() < limits.path;
}

/*
 * Finds the guide's folder from the program's own folder.
 */
#include "core/userguide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString UserGuideFolder()
{
    const QDir program(QCoreApplication::applicationDirPath());
    const QString beside = program.filePath(QStringLiteral("user-guide"));
    if (QFileInfo(beside).isDir())
        return beside;
    // cleanPath removes any . or .. steps in the joined path.
    return QDir::cleanPath(program.filePath(QStringLiteral(VIDORIA_GUIDE_FROM_PROGRAM)));
}

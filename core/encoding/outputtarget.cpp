/*
 * Decides, before a job runs, whether an output path may be written. It first uses stat, which
 * follows links, to catch an output that is the picture or the audio under another name. It then
 * uses lstat on the entry itself: a link is left for the video to replace, a folder, pipe or
 * device is refused, and a regular file that may not be written is reported as permission denied.
 */
#include "core/encoding/outputtarget.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool sameFile(const struct stat &a, const QString &path)
{
    struct stat b = {};
    // Two names are the same file when device and inode match; a path that cannot be stat'ed never
    // matches.
    return ::stat(QFile::encodeName(path).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QString notAFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    // Sockets and any other kind fall to this word in the message.
    return QStringLiteral("something");
}

} // namespace

std::optional<BuildVerdict> RefuseOutputTarget(const QString &outputPath, const QString &picturePath,
                                               const QString &audioPath)
{
    const QByteArray name = QFile::encodeName(outputPath);
    struct stat resolved = {};
    // A path that does not exist yet skips the picture and audio checks.
    if (::stat(name.constData(), &resolved) == 0) {
        if (sameFile(resolved, picturePath))
            return FailedBuild(QStringLiteral("The output file is the source picture:\n%1").arg(outputPath));
        if (sameFile(resolved, audioPath))
            return FailedBuild(QStringLiteral("The output file is the audio file:\n%1").arg(outputPath));
    }

    struct stat own = {};
    if (::lstat(name.constData(), &own) != 0 || S_ISLNK(own.st_mode))
        return std::nullopt; // nothing there yet, or a link the video replaces
    if (!S_ISREG(own.st_mode))
        return FailedBuild(
            QStringLiteral("The output path names %1, not a video file:\n%2").arg(notAFile(own.st_mode), outputPath));
    // The video replaces the file by name, which the folder allows; a file
    // its owner keeps from being written is still refused.
    if (::access(name.constData(), W_OK) != 0 && (errno == EACCES || errno == EPERM))
        return BuildVerdict{BUILD_PERMISSION_DENIED, QString()};
    return std::nullopt;
}

#include "platform/tempfiles.h"

#include <QFile>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

QSet<QString> &registered()
{
    static QSet<QString> files;
    return files;
}

} // namespace

TempFileCreation CreateTempFile(const QString &path)
{
    if (path.isEmpty())
        return TempFileCreation::Failed;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? TempFileCreation::NameTaken : TempFileCreation::Failed;
    ::close(fd);
    RegisterTempFile(path);
    return TempFileCreation::Made;
}

void RegisterTempFile(const QString &path)
{
    if (!path.isEmpty())
        registered().insert(path);
}

bool RemoveTempFile(const QString &path)
{
    registered().remove(path);
    return QFile::remove(path);
}

void ForgetTempFile(const QString &path)
{
    registered().remove(path);
}

void RemoveRegisteredTempFiles()
{
    const QSet<QString> files = std::exchange(registered(), {});
    for (const QString &path : files)
        QFile::remove(path);
}

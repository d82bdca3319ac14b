#include "core/encoding/partialvideo.h"

#include "core/encoding/namelimits.h"
#include "platform/tempfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kNameAttempts = 100;
constexpr int kTagLength = 6;
// The longest file name most file systems take, in bytes: for a folder whose
// own limit cannot be learnt.
constexpr long kUsualMaxNameBytes = 255;

QString randomTag()
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < kTagLength; ++i)
        tag += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)]);
    return tag;
}

// ".STEM.partial-TAG.EXT", the stem shortened when the whole would be longer
// than maxBytes.
QString partialName(const QString &fileName, const QString &tag, long maxBytes)
{
    const int dot = int(fileName.lastIndexOf(QLatin1Char('.')));
    QString stem = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    auto compose = [&] { return QStringLiteral(".") + stem + QStringLiteral(".partial-") + tag + extension; };
    while (!stem.isEmpty() && QFile::encodeName(compose()).size() > maxBytes)
        stem.chop(stem.size() >= 2 && stem.at(stem.size() - 1).isLowSurrogate() ? 2 : 1);
    return compose();
}

// The partial's path for output with tag as its random part.
QString partialPath(const QString &output, const QString &tag, const NameLimits &limits)
{
    const QFileInfo target(output);
    return target.absolutePath() + QLatin1Char('/')
        + partialName(target.fileName(), tag, limits.name > 0 ? limits.name : kUsualMaxNameBytes);
}

} // namespace

bool PartialVideo::NameFits(const QString &output)
{
    const NameLimits limits = NameLimitsIn(QFileInfo(output).absolutePath());
    return FitsNameLimits(partialPath(output, QString(kTagLength, QLatin1Char('X')), limits), limits);
}

PartialVideo::~PartialVideo()
{
    Discard();
}

int PartialVideo::Create(const QString &output)
{
    Discard();
    const QFileInfo target(output);
    outputPath = target.absoluteFilePath();
    struct stat existing = {};
    const bool replacesFile =
        ::lstat(QFile::encodeName(outputPath).constData(), &existing) == 0 && S_ISREG(existing.st_mode);

    const NameLimits limits = NameLimitsIn(target.absolutePath());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString candidate = partialPath(outputPath, randomTag(), limits);
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        if (replacesFile)
            ::fchmod(fd, existing.st_mode & 0777);
        ::close(fd);
        path = candidate;
        // A program ended by a signal removes it with its other working files.
        RegisterTempFile(path);
        return 0;
    }
    return EEXIST;
}

int PartialVideo::PutInPlace()
{
    const QByteArray from = QFile::encodeName(path);
    // The rename must not land before the data does, or a crash could leave
    // an empty file where the old video stood.
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (::rename(from.constData(), QFile::encodeName(outputPath).constData()) != 0)
        return errno;
    ForgetTempFile(path);
    path.clear();
    return 0;
}

void PartialVideo::Discard()
{
    if (path.isEmpty())
        return;
    RemoveTempFile(path);
    path.clear();
}

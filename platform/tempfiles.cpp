#include "platform/tempfiles.h"

#include "platform/instancerecord.h"

#include <QFile>
#include <QHash>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

// Each file with what it was when registered; one that could not be looked
// at then is removed at the end but left out of the record.
using Registry = QHash<QString, RecordedFile>;

// Made once and never destroyed, so that an exit hook still finds it.
Registry &registered()
{
    static auto *files = new Registry;
    return *files;
}

void updateRecord()
{
    QList<RecordedFile> files;
    for (const RecordedFile &file : std::as_const(registered()))
        if (!file.path.isEmpty())
            files.append(file);
    UpdateInstanceRecord(files);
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
    if (path.isEmpty())
        return;
    RecordedFile file;
    IdentifyRecordedFile(path, &file);
    registered().insert(path, file);
    updateRecord();
}

bool RemoveTempFile(const QString &path)
{
    const bool removed = QFile::remove(path);
    if (registered().remove(path))
        updateRecord();
    return removed;
}

void ForgetTempFile(const QString &path)
{
    if (registered().remove(path))
        updateRecord();
}

void ForgetRegisteredTempFiles()
{
    registered().clear();
    updateRecord();
}

void RemoveRegisteredTempFiles()
{
    const Registry files = std::exchange(registered(), {});
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        QFile::remove(it.key());
    updateRecord();
}

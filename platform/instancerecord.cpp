#include "platform/instancerecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const char kFolderName[] = "vidoria-instances";
// Per instance: TAG.lock, held locked while it runs, and TAG.files, its
// working files, replaced whole by a rename of TAG.files.new.
const char kLockSuffix[] = ".lock";
const char kFilesSuffix[] = ".files";
const char kStagingSuffix[] = ".files.new";
constexpr int kTagAttempts = 16;

struct ThisInstance
{
    int lockFd = -1;
    QString folder;
    QString tag;
    // The latest files given, also those given before the record started.
    QList<RecordedFile> files;
};

// Made once and never destroyed, so that an exit hook still finds it.
ThisInstance &thisInstance()
{
    static auto *instance = new ThisInstance;
    return *instance;
}

QByteArray recordPath(const QString &folder, const QString &tag, const char *suffix)
{
    return QFile::encodeName(folder + QLatin1Char('/') + tag) + suffix;
}

bool sameFile(const struct stat &st, quint64 device, quint64 inode)
{
    return quint64(st.st_dev) == device && quint64(st.st_ino) == inode;
}

// The entry itself, a link not followed.
struct Entry
{
    quint64 device = 0;
    quint64 inode = 0;
    quint64 born = 0;
    uid_t owner = 0;
    mode_t mode = 0;
};

bool lookAt(int folder, const char *path, Entry *entry)
{
    struct statx sx = {};
    if (::statx(folder, path, AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO | STATX_UID | STATX_BTIME, &sx) != 0)
        return false;
    entry->device = quint64(makedev(sx.stx_dev_major, sx.stx_dev_minor));
    entry->inode = quint64(sx.stx_ino);
    entry->born = (sx.stx_mask & STATX_BTIME) ? quint64(sx.stx_btime.tv_sec) * 1000000000u + sx.stx_btime.tv_nsec : 0;
    entry->owner = sx.stx_uid;
    entry->mode = sx.stx_mode;
    return true;
}

// True while the file open at fd is still the one at path, not one that a
// sweep has removed and another start made anew.
bool stillNamed(int fd, const QByteArray &path)
{
    struct stat held = {};
    struct stat named = {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0
        && sameFile(named, quint64(held.st_dev), quint64(held.st_ino));
}

// "DEVICE INODE BORN FOLDERDEVICE FOLDERINODE PATH", the path's bytes
// percent-encoded so that any name, one with a line break included, stays
// on its line.
QByteArray recordLine(const RecordedFile &file)
{
    return QByteArray::number(file.device) + ' ' + QByteArray::number(file.inode) + ' ' + QByteArray::number(file.born)
        + ' ' + QByteArray::number(file.folderDevice) + ' ' + QByteArray::number(file.folderInode) + ' '
        + QFile::encodeName(file.path).toPercentEncoding("/");
}

QList<RecordedFile> readRecord(const QByteArray &path)
{
    QList<RecordedFile> files;
    QFile record(QFile::decodeName(path));
    if (!record.open(QIODevice::ReadOnly))
        return files;
    for (const QByteArray &line : record.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 6)
            continue;
        RecordedFile file;
        bool ok[5] = {};
        file.device = fields[0].toULongLong(&ok[0]);
        file.inode = fields[1].toULongLong(&ok[1]);
        file.born = fields[2].toULongLong(&ok[2]);
        file.folderDevice = fields[3].toULongLong(&ok[3]);
        file.folderInode = fields[4].toULongLong(&ok[4]);
        file.path = QFile::decodeName(QByteArray::fromPercentEncoding(fields[5]));
        if (ok[0] && ok[1] && ok[2] && ok[3] && ok[4])
            files.append(file);
    }
    return files;
}

// Removes the file only while it is the one recorded, in the folder
// recorded, and the user's own; a link is removed, never followed.
void removeRecordedFile(const RecordedFile &file)
{
    const QByteArray path = QFile::encodeName(file.path);
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return;
    const QByteArray folder = slash == 0 ? QByteArray("/") : path.left(slash);
    const QByteArray name = path.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..")
        return;
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    struct stat st = {};
    Entry entry;
    if (::fstat(dir, &st) == 0 && sameFile(st, file.folderDevice, file.folderInode)
        && lookAt(dir, name.constData(), &entry) && entry.device == file.device && entry.inode == file.inode
        && entry.born == file.born && entry.owner == ::geteuid() && (S_ISREG(entry.mode) || S_ISLNK(entry.mode)))
        ::unlinkat(dir, name.constData(), 0);
    ::close(dir);
}

bool writeAll(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

void writeRecord(const ThisInstance &self)
{
    QByteArray text;
    for (const RecordedFile &file : self.files)
        text += recordLine(file) + '\n';
    // Written aside and renamed over the record, so that a kill at any
    // moment leaves the record before or after, never half of it.
    const QByteArray staging = recordPath(self.folder, self.tag, kStagingSuffix);
    const int fd = ::open(staging.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const bool written = writeAll(fd, text);
    ::close(fd);
    if (!written || ::rename(staging.constData(), recordPath(self.folder, self.tag, kFilesSuffix).constData()) != 0)
        ::unlink(staging.constData());
}

// A folder of this user's alone at path, made with mode 0700 when missing;
// false when it is a link, another user's, or open to others.
bool isOwnFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st = {};
    return ::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & 077) == 0;
}

// The session's runtime folder, $XDG_RUNTIME_DIR; without it (a root shell,
// a service) a folder of the user's own in the temp folder, named as the
// toolkit names its stand-in. Chosen here rather than asked of the toolkit,
// which warns on the terminal each time it is asked without the variable.
QString runtimeFolder()
{
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(session))
        return session;
    const passwd *user = ::getpwuid(::geteuid());
    const QString name = user && user->pw_name ? QString::fromLocal8Bit(user->pw_name) : QString::number(::geteuid());
    const QString folder = QDir::tempPath() + QStringLiteral("/runtime-") + name;
    return isOwnFolder(folder) ? folder : QString();
}

// The folder that holds the records, made when missing; empty when no folder
// of the user's own can be had there. Only records in a folder no one else
// can write into are believed.
QString recordFolder()
{
    const QString runtime = runtimeFolder();
    if (runtime.isEmpty())
        return QString();
    const QString folder = runtime + QLatin1Char('/') + QLatin1String(kFolderName);
    return isOwnFolder(folder) ? folder : QString();
}

// Removes the recorded files of every instance that no longer runs, each
// only while it is still the file that was recorded, and then its record.
void removeLeftoversIn(const QString &folder)
{
    const QStringList locks = QDir(folder).entryList({QStringLiteral("*") + QLatin1String(kLockSuffix)},
                                                     QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &lockName : locks) {
        const QString tag = lockName.chopped(int(qstrlen(kLockSuffix)));
        const QByteArray lockPath = recordPath(folder, tag, kLockSuffix);
        const int fd = ::open(lockPath.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A lock that can be had is no running instance's: its holder has
        // ended, whatever process now has its number.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, lockPath)) {
            for (const RecordedFile &file : readRecord(recordPath(folder, tag, kFilesSuffix)))
                removeRecordedFile(file);
            ::unlink(recordPath(folder, tag, kFilesSuffix).constData());
            ::unlink(recordPath(folder, tag, kStagingSuffix).constData());
            ::unlink(lockPath.constData());
        }
        ::close(fd);
    }
}

} // namespace

bool IdentifyRecordedFile(const QString &path, RecordedFile *file)
{
    const QFileInfo info(path);
    Entry entry;
    struct stat folder = {};
    if (path.isEmpty() || !lookAt(AT_FDCWD, QFile::encodeName(info.absoluteFilePath()).constData(), &entry)
        || ::stat(QFile::encodeName(info.absolutePath()).constData(), &folder) != 0)
        return false;
    file->path = info.absoluteFilePath();
    file->device = entry.device;
    file->inode = entry.inode;
    file->born = entry.born;
    file->folderDevice = quint64(folder.st_dev);
    file->folderInode = quint64(folder.st_ino);
    return true;
}

void StartInstanceRecord()
{
    ThisInstance &self = thisInstance();
    if (self.lockFd >= 0)
        return;
    const QString folder = recordFolder();
    if (folder.isEmpty())
        return;
    removeLeftoversIn(folder);
    for (int attempt = 0; attempt < kTagAttempts; ++attempt) {
        const QString tag = QStringLiteral("%1-%2")
                                .arg(::getpid())
                                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QByteArray lockPath = recordPath(folder, tag, kLockSuffix);
        const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return;
        }
        // Another start sweeping between the making and the locking takes
        // the new file for an ended instance's and removes it; then another
        // name is tried.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, lockPath)) {
            self.lockFd = fd;
            self.folder = folder;
            self.tag = tag;
            writeRecord(self);
            return;
        }
        ::close(fd);
    }
}

void UpdateInstanceRecord(const QList<RecordedFile> &files)
{
    ThisInstance &self = thisInstance();
    self.files = files;
    if (self.lockFd >= 0)
        writeRecord(self);
}

void EndInstanceRecord()
{
    ThisInstance &self = thisInstance();
    if (self.lockFd < 0)
        return;
    ::unlink(recordPath(self.folder, self.tag, kFilesSuffix).constData());
    ::unlink(recordPath(self.folder, self.tag, kStagingSuffix).constData());
    ::unlink(recordPath(self.folder, self.tag, kLockSuffix).constData());
    ::close(self.lockFd);
    self.lockFd = -1;
}

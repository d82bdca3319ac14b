/*
 * Plain file-system helpers built on stat and Qt: kind, size and existence checks, splitting of
 * '/'-separated paths, finding the temp folder and making time-stamped empty files in it, messages
 * for names that are not UTF-8, a folder picker that refuses unusable choices, and clipboard text.
 * findTempFolder serves both GetTempFolder and makeTempFile. The message box is shown only by the
 * callers that report; MakeTempFileNameQuietly shows nothing.
 */
#include "core/filefunctions.h"

#include "core/paths.h"
#include "platform/folderpicker.h"
#include "platform/messageboxf.h"
#include "platform/tempfiles.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <sys/stat.h>

namespace {

constexpr int kTempMessageLimit = 200;
constexpr int kTempNameAttempts = 1000;

bool statPath(const QString &path, struct stat *st)
{
    // An empty path is never stat'ed, so every check built on this gives 0 for it.
    if (path.isEmpty())
        return false;
    return ::stat(QFile::encodeName(path).constData(), st) == 0;
}

} // namespace

int FileExists(const QString &path)
{
    struct stat st;
    // An empty file counts as missing here, though IsRegularFile accepts it.
    return statPath(path, &st) && S_ISREG(st.st_mode) && st.st_size > 0 ? 1 : 0;
}

int IsRegularFile(const QString &path)
{
    struct stat st;
    return statPath(path, &st) && S_ISREG(st.st_mode) ? 1 : 0;
}

qint64 GetFileSizeOf(const QString &path)
{
    struct stat st;
    return statPath(path, &st) && S_ISREG(st.st_mode) ? qint64(st.st_size) : 0;
}

int DirectoryExists(const QString &path)
{
    QString copy = path;
    return DirectoryExists(&copy);
}

int DirectoryExists(QString *path)
{
    // The root "/" is kept whole, since chopping it would leave the empty text; "music/" becomes
    // "music", and the caller's text changes with it.
    if (!IsDriveRoot(*path) && path->endsWith(kPathSeparator))
        path->chop(1);
    struct stat st;
    return statPath(*path, &st) && S_ISDIR(st.st_mode) ? 1 : 0;
}

int IsDriveRoot(const QString &path)
{
    // Only the exact text "/" counts; "//" does not.
    return path == QStringLiteral("/") ? 1 : 0;
}

void AddBackslashToDrive(QString &) {}

QString GetBaseName(const QString &path)
{
    const int sep = path.lastIndexOf(kPathSeparator);
    if (sep < 0)
        return path;
    QString name = path.mid(sep + 1);
    // ".bashrc" has its dot at 0, so the whole name is cut away and the empty text comes back.
    const int dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

QString GetDirectoryPart(const QString &path)
{
    const int sep = path.lastIndexOf(kPathSeparator);
    if (sep < 0)
        return QString();
    // A file in the root lies in "/", not in the empty text.
    return sep == 0 ? QString(kPathSeparator) : path.left(sep);
}

QString GetExtension(const QString &path)
{
    const int dot = path.lastIndexOf(u'.');
    // "Photo.JPG" gives "jpg", matching the lower-case extension table.
    return dot < 0 ? QString() : path.mid(dot + 1).toLower();
}

namespace {

// The temp folder as GetTempFolder gives it, or 0 with the message that tells
// why not; named gets the folder's text whenever one was named at all.
int findTempFolder(QString *out, QString *named, QString *problem)
{
    out->clear();
    QString folder = QDir::tempPath();
    // The temp path comes back empty when TMPDIR names a folder that is not there.
    if (folder.isEmpty())
        folder = qEnvironmentVariable("TMPDIR");
    // named gets the folder's text before it is checked, so a missing folder can still be shown to
    // the user.
    if (named)
        *named = folder;
    if (folder.isEmpty()) {
        *problem = QStringLiteral("Unknown System TEMP Directory.  Sorry, can't continue.");
        return 0;
    }
    if (!DirectoryExists(&folder)) {
        // The text is bounded as the box always showed it; the folder itself is not cut.
        *problem = QString::asprintf("The System TEMP Directory does not exist:\n\n\t%s\n\nSorry, can't continue.",
                                     folder.toUtf8().constData())
                       .left(kTempMessageLimit - 1);
        return 0;
    }
    // Links in the folder are resolved; canonicalFilePath gives the empty text when it fails, and
    // the folder as named is used then.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    *out = canonical.isEmpty() ? folder : canonical;
    // Strips every trailing separator but keeps the root "/" whole.
    while (out->size() > 1 && out->endsWith(kPathSeparator))
        out->chop(1);
    return 1;
}

int makeTempFile(const QString &prefix, QString *out, QString *tried, bool report)
{
    out->clear();
    if (tried)
        tried->clear();
    QString folder, named, problem;
    const bool found = findTempFolder(&folder, &named, &problem);
    // The message comes before the stamp is made, so the stamp is still built for tried.
    if (!found && report)
        MessageBoxA(nullptr, problem, QStringLiteral("Vidoria"), 0);
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    // Each field is zero-padded: second 5 appears as "05" and millisecond 7 as "007".
    const QString stamp = prefix
        + QString::asprintf("%02d-%02d-%02d_%02d-%02d-%02d_%03d", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                            t.second(), t.msec());
    if (!found) {
        // What would have been made there, for the caller's message.
        if (tried && !named.isEmpty())
            *tried = JoinPath(named, stamp + QStringLiteral(".bmp"));
        return 0;
    }
    // Names of the same millisecond, in this run or another one sharing the
    // folder, are told apart by a counter.
    for (int n = 1; n <= kTempNameAttempts; ++n) {
        // The first try is the bare stamp, then "_2" up to "_1000"; if all of them are taken, 0 is
        // returned, with tried holding the last.
        const QString name = n == 1 ? stamp : stamp + QStringLiteral("_%1").arg(n);
        const QString path = JoinPath(folder, name + QStringLiteral(".bmp"));
        if (tried)
            *tried = path;
        // A failure other than a taken name leaves the switch, and the break below ends the loop,
        // so it is not retried under another name.
        switch (CreateTempFile(path)) {
        case TempFileCreation::Made: *out = path; return 1;
        case TempFileCreation::NameTaken: continue;
        case TempFileCreation::Failed: break;
        }
        break;
    }
    return 0;
}

} // namespace

int GetTempFolder(QString *out)
{
    QString problem;
    if (findTempFolder(out, nullptr, &problem))
        return 1;
    // GetTempFolder always shows the message when it fails, and out is left empty.
    MessageBoxA(nullptr, problem, QStringLiteral("Vidoria"), 0);
    return 0;
}

int MakeTempFileName(const QString &prefix, QString *out, QString *tried)
{
    return makeTempFile(prefix, out, tried, true);
}

int MakeTempFileNameQuietly(const QString &prefix, QString *out)
{
    return makeTempFile(prefix, out, nullptr, false);
}

int IsUnreadableFileName(const QString &path)
{
    struct stat st;
    // A file whose real name contains U+FFFD stats fine and is not counted; only a name that names
    // nothing is.
    return path.contains(QChar::ReplacementCharacter) && !statPath(path, &st) ? 1 : 0;
}

QString UnreadableFileNameText(const QString &path)
{
    return QStringLiteral("The name of this file is not valid UTF-8 text:\n\n   %1\n\nThe file can not be "
                          "opened by such a name (the marks \uFFFD stand for what can not be read). Please "
                          "rename the file, then try again.")
        .arg(path);
}

void ShowUnreadableFileName(QWidget *owner, const QString &path)
{
    MessageBoxA(owner, UnreadableFileNameText(path), QStringLiteral("Vidoria"), MB_OK | MB_ICONEXCLAMATION);
}

QString BrowseForFolder(QWidget *owner, const QString &title, const QString &startFolder)
{
    bool cancelled = false;
    QString chosen = ShowFolderPicker(owner, title, startFolder, &cancelled);
    // A cancelled picker returns the empty text with no message.
    if (cancelled)
        return QString();
    // DirectoryExists(&chosen) also drops one trailing separator from the text that is returned.
    if (chosen.isEmpty() || !DirectoryExists(&chosen)) {
        MessageBoxF(owner, QStringLiteral("Vidoria"), MB_ICONEXCLAMATION,
                    "The chosen path can not be used to store computer files.  Please pick a "
                    "directory that is on a physical hard drive.");
        return QString();
    }
    return chosen;
}

void CopyToClipboard(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

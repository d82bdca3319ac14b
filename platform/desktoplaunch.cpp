/*
 * Opens URLs, starts programs detached and shows a file in the desktop's file manager.
 * OpenDesktopUrl goes through an opener that SetDesktopUrlOpener can replace, and otherwise
 * through QDesktopServices. ShowInFileManager asks the FileManager1 D-Bus service to show the
 * file, without waiting for the reply. When the session bus is absent or the call fails, it opens
 * the containing folder instead and calls notShown if that fails too.
 */
#include "platform/desktoplaunch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace {

// Long enough for a file manager started on demand, never felt by the
// window: the call runs in the background.
constexpr int kFileManagerTimeoutMs = 10000;

DesktopUrlOpener &urlOpener()
{
    // Empty until SetDesktopUrlOpener sets one; while it is empty, OpenDesktopUrl uses
    // QDesktopServices.
    static DesktopUrlOpener opener;
    return opener;
}

void openFolderOf(const QString &filePath, const std::function<void()> &notShown)
{
    if (!OpenDesktopUrl(QUrl::fromLocalFile(QFileInfo(filePath).absolutePath())) && notShown)
        notShown();
}

} // namespace

void SetDesktopUrlOpener(DesktopUrlOpener opener)
{
    urlOpener() = std::move(opener);
}

bool OpenDesktopUrl(const QUrl &url)
{
    if (urlOpener())
        return urlOpener()(url);
    return QDesktopServices::openUrl(url);
}

void StartDetachedProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // All three standard streams go to the null device, so the child cannot read or write the
    // program's terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached();
}

void ShowInFileManager(const QString &filePath, std::function<void()> notShown)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolderOf(filePath, notShown);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // Encoded, so blanks and "#" in the name stay part of the path.
    const QUrl uri = QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath());
    // ShowItems takes a list of URIs and a startup id, here empty.
    call << QStringList{QString::fromLatin1(uri.toEncoded())} << QString();
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kFileManagerTimeoutMs));
    // The watcher is also the lambda's context. filePath and notShown are captured by value
    // because the reply arrives after this function has returned.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [filePath, notShown](QDBusPendingCallWatcher *w) {
                         if (w->isError())
                             openFolderOf(filePath, notShown);
                         w->deleteLater();
                     });
}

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
    static DesktopUrlOpener opener;
    return opener;
}

void openFolderOf(const QString &filePath)
{
    OpenDesktopUrl(QUrl::fromLocalFile(QFileInfo(filePath).absolutePath()));
}

} // namespace

void SetDesktopUrlOpener(DesktopUrlOpener opener)
{
    urlOpener() = std::move(opener);
}

void OpenDesktopUrl(const QUrl &url)
{
    if (urlOpener())
        urlOpener()(url);
    else
        QDesktopServices::openUrl(url);
}

void StartDetachedProgram(const QString &program, const QStringList &arguments)
{
    QProcess::startDetached(program, arguments);
}

void ShowInFileManager(const QString &filePath)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolderOf(filePath);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // Encoded, so blanks and "#" in the name stay part of the path.
    const QUrl uri = QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath());
    call << QStringList{QString::fromLatin1(uri.toEncoded())} << QString();
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kFileManagerTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [filePath](QDBusPendingCallWatcher *w) {
        if (w->isError())
            openFolderOf(filePath);
        w->deleteLater();
    });
}

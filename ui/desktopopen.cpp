#include "ui/desktopopen.h"

#include "core/filefunctions.h"
#include "platform/desktoplaunch.h"
#include "platform/messagebox.h"
#include "platform/messageboxf.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace {

const char kNoBrowserFormat[] = "No web browser could be started to open:\n\n   %s\n\n"
                                "Please open it in your web browser by hand.";
const char kNoFileManagerFormat[] = "No file manager could be started to show:\n\n   %s\n\n"
                                    "Please open its folder by hand.";

// A page of the guide is named by its path, which a browser's address bar
// and a file manager both take.
QString readable(const QUrl &url)
{
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
}

} // namespace

void OpenUrlOrSay(QWidget *owner, const QUrl &url)
{
    if (!OpenDesktopUrl(url))
        MessageBoxF(owner, QStringLiteral("Vidoria"), MB_OK | MB_ICONEXCLAMATION, kNoBrowserFormat, readable(url));
}

void ShowFileOrSay(QWidget *owner, const QString &filePath)
{
    // The bus may answer after the owner has closed; the box then stands alone.
    const QPointer<QWidget> boxOwner(owner);
    const QString shown = QFileInfo(filePath).absoluteFilePath();
    ShowInFileManager(filePath, [boxOwner, shown] {
        MessageBoxF(boxOwner.data(), QStringLiteral("Vidoria"), MB_OK | MB_ICONEXCLAMATION, kNoFileManagerFormat,
                    shown);
    });
}

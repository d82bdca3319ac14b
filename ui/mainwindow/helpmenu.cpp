// The main window: the help menu, its pages and the about box.
#include "core/userguide.h"
#include "platform/messageboxf.h"
#include "platform/widgets/menutemplate.h"
#include "resources/resourceids.h"
#include "ui/aboutbox.h"
#include "ui/desktopopen.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// The guide's pages ship with the program and work without a network.
const char kUserGuideContents[] = "index.html";
const char kUserGuideWalkThrough[] = "make-a-video.html";
const char kUserGuideGettingHelp[] = "getting-help.html";

// The projects whose tools the program drives.
const char kImageMagickPage[] = "https://imagemagick.org/";
const char kFFmpegPage[] = "https://ffmpeg.org/";
const char kFFplayPage[] = "https://ffmpeg.org/ffplay.html";

const char kGuidePageMissingFormat[] = "This page of the user guide could not be found:\n\n   %s\n\n"
                                       "Installing Vidoria again puts the guide back.";

// The page's address; empty, after a message over owner that names the file,
// when the page is not there (a package that left the guide out), since the
// desktop would be handed a file it cannot show.
QUrl userGuidePage(QWidget *owner, const char *page)
{
    const QString path = QDir(UserGuideFolder()).filePath(QLatin1String(page));
    if (!QFileInfo(path).isFile()) {
        MessageBoxF(owner, QStringLiteral("Vidoria"), MB_OK | MB_ICONEXCLAMATION, kGuidePageMissingFormat,
                    QDir::toNativeSeparators(path));
        return QUrl();
    }
    return QUrl::fromLocalFile(path);
}

} // namespace

void CVidoriaDlg::OnHelpMenu()
{
    const QPoint cursor = QCursor::pos();
    if (const MenuTemplate *helpMenu = FindMenuTemplate(IDR_HELP_MENU))
        TrackPopupMenu(*helpMenu, cursor, this, this);
    popupClosed = 1;
}

void CVidoriaDlg::OpenHelpPage(const QUrl &url)
{
    if (!url.isEmpty())
        OpenUrlOrSay(this, url);
    popupClosed = 0;
}

void CVidoriaDlg::OnUserGuide()
{
    OpenHelpPage(userGuidePage(this, kUserGuideContents));
}

void CVidoriaDlg::OnTrainingVideos()
{
    OpenHelpPage(userGuidePage(this, kUserGuideWalkThrough));
}

void CVidoriaDlg::OnHelpDesk()
{
    OpenHelpPage(userGuidePage(this, kUserGuideGettingHelp));
}

void CVidoriaDlg::OnImageMagickPage()
{
    OpenHelpPage(QUrl(QLatin1String(kImageMagickPage)));
}

void CVidoriaDlg::OnFFmpegPage()
{
    OpenHelpPage(QUrl(QLatin1String(kFFmpegPage)));
}

void CVidoriaDlg::OnFFplayPage()
{
    OpenHelpPage(QUrl(QLatin1String(kFFplayPage)));
}

void CVidoriaDlg::OnAbout()
{
    dropTarget.Suspend();
    ShowAboutBox(this);
    dropTarget.Resume();
    popupClosed = 0;
}

#include "core/picture/fittedpicture.h"

#include "core/appsettings.h"
#include "core/filefunctions.h"
#include "core/mediatables.h"
#include "core/picture/imagetoolarguments.h"
#include "core/picture/imagetoolrun.h"
#include "core/picture/picturekind.h"
#include "platform/messageboxf.h"
#include "platform/tempfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSize>

namespace {

// A link with a plain name to a file whose own name the tool would misread;
// empty when none could be made.
QString plainNamedLink(const QString &target)
{
    QString folder;
    if (!GetTempFolder(&folder))
        return QString();
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString link = QDir(folder).filePath(
            QStringLiteral("VD_Source_%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
        // Fails on a name that exists, so nothing is ever replaced.
        if (QFile::link(target, link)) {
            RegisterTempFile(link);
            return link;
        }
    }
    return QString();
}

} // namespace

int MakeFittedPicture(QWidget *owner, const QString &source, const QString &destination, const VideoSizePreset &preset,
                      int background)
{
    if (IsUnreadableFileName(source)) {
        ShowUnreadableFileName(owner, source);
        return 0;
    }
    const QSize size(preset.width, preset.height);
    // Only a file the tool can make the copy of reaches it, by its absolute
    // path and with its decoder named.
    const QString absolute = source.isEmpty() ? source : QFileInfo(source).absoluteFilePath();
    const QString coder = PictureCoderOf(absolute, size);
    const QString link =
        !coder.isEmpty() && FittedInputNeedsPlainName(coder, absolute) ? plainNamedLink(absolute) : QString();
    const QString input = link.isEmpty() ? absolute : link;
    auto fit = [&](const QString &profile) {
        return RunImageTool(
            FittedPictureArguments(coder, input, preset.width, preset.height, background, destination, profile),
            destination, size);
    };
    const QString profile = StandardColourProfile();
    int done = !coder.isEmpty() && fit(profile);
    // A broken embedded profile makes the conversion to the standard one fail
    // though the picture itself is good.
    if (!done && !coder.isEmpty() && !profile.isEmpty())
        done = fit(QString());
    if (!link.isEmpty())
        RemoveTempFile(link);
    if (!done) {
        ShowTempImageFailure(owner, destination);
        return 0;
    }
    return 1;
}

void ShowTempImageFailure(QWidget *owner, const QString &path)
{
    MessageBoxF(owner, QStringLiteral("Vidoria"), MB_OK,
                "Could not create a Temp Image Bitmap here:\n\n   %s\n\nPossibly a bad source "
                "image file?\n\nOr an invalid Temp directory?",
                path);
}

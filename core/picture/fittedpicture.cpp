#include "fittedpicture.h"

#include "appsettings.h"
#include "filefunctions.h"
#include "imagetoolarguments.h"
#include "imagetoolrun.h"
#include "mediatables.h"
#include "picturekind.h"

#include <QFileInfo>
#include <QSize>

int MakeFittedPicture(QWidget *owner, const QString &source, const QString &destination)
{
    const VideoSizePreset &preset = g_VideoSizePresets[g_nTargetVideoSize];
    // Only a file that really is one of the accepted kinds reaches the tool,
    // by its absolute path and with its decoder named.
    const QString absolute = source.isEmpty() ? source : QFileInfo(source).absoluteFilePath();
    const QString coder = PictureCoderOf(absolute);
    const int done = !coder.isEmpty()
        && RunImageTool(FittedPictureArguments(coder, absolute, preset.width, preset.height,
                                               g_nDefaultBackgroundColor, destination,
                                               StandardColourProfile()),
                        destination, QSize(preset.width, preset.height));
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

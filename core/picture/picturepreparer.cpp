#include "picturepreparer.h"

#include "appsettings.h"
#include "filefunctions.h"
#include "fittedpicture.h"
#include "imagetoolarguments.h"
#include "imagetoolrun.h"
#include "mediatables.h"
#include "picturebox.h"
#include "textoverlaysettings.h"

#include <QFile>
#include <QImageReader>

PicturePreparer::PicturePreparer() : displayState(DISPLAY_FITTED)
{
    // A name that cannot be made stays empty, and every run into it fails.
    MakeTempFileName(QStringLiteral("VD_Copy_Resized_"), &fittedPath);
    MakeTempFileName(QStringLiteral("VD_Copy_WithText_"), &textPath);
}

PicturePreparer::~PicturePreparer()
{
    if (!fittedPath.isEmpty())
        QFile::remove(fittedPath);
    if (!textPath.isEmpty())
        QFile::remove(textPath);
}

QString PicturePreparer::GetDisplayPicture() const
{
    if (displayState == DISPLAY_WITH_TEXT)
        return textPath;
    return sourcePath.isEmpty() ? g_VideoSizePresets[g_nTargetVideoSize].canvasPath : fittedPath;
}

int PicturePreparer::SetPicture(QWidget *owner, CPictureBox *pictureBox, QString path,
                                const TextOverlaySettings *applied)
{
    sourcePath = path;
    displayState = DISPLAY_FITTED;
    if (pictureBox) {
        pictureBox->LoadPicture(QString());
        pictureBox->update();
    }

    if (!sourcePath.isEmpty() && !MakeFittedPicture(owner, sourcePath, fittedPath))
        return 0;

    if (applied && applied->enabled == 1) {
        if (!RenderTextOverlay(owner, textPath, applied))
            return 0;
        if (pictureBox)
            pictureBox->LoadPicture(textPath);
        displayState = DISPLAY_WITH_TEXT;
    } else if (pictureBox) {
        pictureBox->LoadPicture(GetDisplayPicture());
    }
    return 1;
}

int PicturePreparer::RenderTextOverlay(QWidget *owner, const QString &outputPath,
                                       const TextOverlaySettings *settings)
{
    const QString input = GetDisplayPicture();
    // Drawing into the picture being read would destroy it on a failed run.
    const bool usable = settings && !input.isEmpty() && input != outputPath;
    const QSize inputSize = usable ? QImageReader(input).size() : QSize();
    if (!usable || !inputSize.isValid()
        || !RunImageTool(TextOverlayArguments(input, *settings, outputPath), outputPath,
                         inputSize)) {
        ShowTempImageFailure(owner, outputPath);
        return 0;
    }
    return 1;
}

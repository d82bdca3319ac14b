/*
 * Makes and tracks the picture the main window shows. The constructor names two temporary files,
 * the fitted copy and the text copy, and the destructor removes them. SetPicture empties the box
 * and makes the fitted copy of the source with the target size preset and background colour. With
 * enabled settings, it then draws the caption over the current display picture into the text copy.
 * GetDisplayPicture uses displayState to pick the text copy, the fitted copy, or, with no source,
 * the preset's blank canvas.
 */
#include "core/picture/picturepreparer.h"

#include "core/appsettings.h"
#include "core/filefunctions.h"
#include "core/mediatables.h"
#include "core/picture/captionfont.h"
#include "core/picture/fittedpicture.h"
#include "core/picture/imagetoolarguments.h"
#include "core/picture/imagetoolrun.h"
#include "core/picture/pictureview.h"
#include "core/picture/textoverlaysettings.h"
#include "platform/tempfiles.h"

#include <QFile>
#include <QImageReader>

PicturePreparer::PicturePreparer()
    : displayState(DisplayState::DISPLAY_FITTED)
{
    // A name that cannot be made stays empty, and every run into it fails.
    MakeTempFileName(QStringLiteral("VD_Copy_Resized_"), &fittedPath);
    MakeTempFileName(QStringLiteral("VD_Copy_WithText_"), &textPath);
}

PicturePreparer::~PicturePreparer()
{
    if (!fittedPath.isEmpty())
        RemoveTempFile(fittedPath);
    if (!textPath.isEmpty())
        RemoveTempFile(textPath);
}

QString PicturePreparer::GetDisplayPicture() const
{
    if (displayState == DisplayState::DISPLAY_WITH_TEXT)
        return textPath;
    return sourcePath.isEmpty() ? TargetVideoSizePreset().canvasPath : fittedPath;
}

int PicturePreparer::SetPicture(QWidget *owner, PictureView *pictureBox, QString path,
                                const TextOverlaySettings *applied)
{
    sourcePath = path;
    // Reset before drawing, so RenderTextOverlay reads the fitted copy or canvas rather than the
    // previous text copy, which would also be its own output and be refused.
    displayState = DisplayState::DISPLAY_FITTED;
    if (pictureBox) {
        pictureBox->LoadPicture(QString());
        pictureBox->RepaintPicture();
    }

    if (!sourcePath.isEmpty()
        && !MakeFittedPicture(owner, sourcePath, fittedPath, TargetVideoSizePreset(), BackgroundColorRgb()))
        return 0;

    if (applied && applied->enabled == 1) {
        if (!RenderTextOverlay(owner, textPath, applied))
            return 0;
        if (pictureBox)
            pictureBox->LoadPicture(textPath);
        displayState = DisplayState::DISPLAY_WITH_TEXT;
    } else if (pictureBox) {
        pictureBox->LoadPicture(GetDisplayPicture());
    }
    return 1;
}

int PicturePreparer::RenderTextOverlay(QWidget *owner, const QString &outputPath, const TextOverlaySettings *settings)
{
    const QString input = GetDisplayPicture();
    // Drawing into the picture being read would destroy it on a failed run.
    const bool usable = settings && !input.isEmpty() && input != outputPath;
    // The size comes from the input's header and is passed on as the expected size, so the run
    // counts only when the text copy keeps the input's dimensions; an unreadable input fails here.
    const QSize inputSize = usable ? QImageReader(input).size() : QSize();
    if (!usable || !inputSize.isValid()
        || !RunImageTool(
            TextOverlayArguments(input, *settings, outputPath, CaptionFontArgument(settings->font, settings->text)),
            outputPath, inputSize)) {
        ShowTempImageFailure(owner, outputPath);
        return 0;
    }
    return 1;
}

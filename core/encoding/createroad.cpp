#include "core/encoding/createroad.h"

#include "core/audioprobe.h"
#include "core/picture/blankcanvases.h"

#include <utility>

int BuildVideo(const ShowBuildProgress &showProgress, const PicturePreparer &picture, const QString &audioPath,
               double audioDuration, const QString &outputPath)
{
    return showProgress(picture.GetDisplayPicture(), audioPath, audioDuration, outputPath);
}

CreateRoad::CreateRoad(ShowBuildProgress show)
    : showProgress(std::move(show))
{
}

CreateRoad::~CreateRoad()
{
    if (canvasesMade)
        DeleteBlankCanvases();
}

int CreateRoad::MakeCanvases(QWidget *owner)
{
    // Even a failed start may have made some of them.
    canvasesMade = true;
    return CreateBlankCanvases(owner);
}

int CreateRoad::SetPicture(QWidget *owner, PictureView *pictureBox, const QString &path,
                           const TextOverlaySettings *caption)
{
    return Preparer().SetPicture(owner, pictureBox, path, caption);
}

PicturePreparer &CreateRoad::Preparer()
{
    if (!preparer)
        preparer = std::make_unique<PicturePreparer>();
    return *preparer;
}

const PicturePreparer &CreateRoad::Picture()
{
    return Preparer();
}

bool CreateRoad::SetAudio(const QString &path)
{
    audioPath = path;
    audioDuration = 0;
    return ProbeAudioFile(path, &audioDuration) != nullptr;
}

int CreateRoad::CreateVideo(const QString &outputPath)
{
    return BuildVideo(showProgress, Preparer(), audioPath, audioDuration, outputPath);
}

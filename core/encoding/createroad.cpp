/*
 * Carries one create request from a picture and an audio file to a finished video. The preparer
 * holds the picture, SetAudio records the audio with its probed length, and CreateVideo checks the
 * request and then hands it to the progress callback given at construction. The blank canvases
 * last as long as the road, and the destructor removes them.
 */
#include "core/encoding/createroad.h"

#include "core/audioprobe.h"
#include "core/encoding/buildresult.h"
#include "core/picture/blankcanvases.h"
#include "platform/messageboxf.h"

#include <utility>

CreateRoad::CreateRoad(ShowBuildProgress show)
    : showProgress(std::move(show))
{
}

CreateRoad::~CreateRoad()
{
    // Also ends canvas runs started ahead of a road that never collected them.
    DeleteBlankCanvases();
}

int CreateRoad::MakeCanvases(QWidget *owner)
{
    if (CreateBlankCanvases(owner))
        return 1;
    // Deletes the canvases already made, so a failed call never leaves a partial set.
    DeleteBlankCanvases();
    return 0;
}

int CreateRoad::SetPicture(QWidget *owner, PictureView *pictureBox, const QString &path,
                           const TextOverlaySettings *caption)
{
    return preparer.SetPicture(owner, pictureBox, path, caption);
}

bool CreateRoad::SetAudio(const QString &path)
{
    audioPath = path;
    // Reset before the probe, so the previous file's duration never carries over to this one.
    audioDuration = 0;
    return ProbeAudioFile(path, &audioDuration) != nullptr;
}

CreateOutcome CreateRoad::CreateVideo(QWidget *owner, const QString &outputPath)
{
    CreateOutcome outcome;
    // The display picture is both what is checked here and what is encoded below.
    outcome.problem = CheckCreateRequest(outputPath, preparer.GetDisplayPicture(), audioPath);
    if (outcome.problem != CREATE_OK) {
        MessageBoxA(owner, CreateProblemMessage(outcome.problem, outputPath), QStringLiteral("Vidoria"), MB_OK);
        return outcome;
    }
    outcome.result = showProgress(preparer.GetDisplayPicture(), audioPath, audioDuration, outputPath);
    // A permission refusal comes back without reason text, so its fixed message is shown here.
    if (outcome.result == BUILD_PERMISSION_DENIED)
        MessageBoxF(owner, QStringLiteral("Vidoria"), MB_OK, kOutputPermissionDeniedMessage);
    return outcome;
}

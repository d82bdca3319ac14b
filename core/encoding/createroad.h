#pragma once

#include "core/encoding/createrequest.h"
#include "core/picture/picturepreparer.h"

#include <QString>

#include <functional>

class PictureView;
class QWidget;
struct TextOverlaySettings;

// Shows the progress window over one encoding job and returns its BUILD_
// result; the windows fill it in, since the core has none.
using ShowBuildProgress =
    std::function<int(const QString &picture, const QString &audio, double duration, const QString &output)>;

// How a press of Create ended: the CREATE_ problem that refused the request,
// and, when none did, the BUILD_ result of the encoding.
struct CreateOutcome
{
    int problem = CREATE_OK;
    int result = 0;
};

// The program's road from a picture and an audio file to a video, in the
// order the main window takes it: the working files, the blank canvases,
// the picture, the audio, then Create. The main window and the driver both
// walk it.
class CreateRoad
{
public:
    // Names the picture's working files at once, with their messages.
    explicit CreateRoad(ShowBuildProgress showProgress);
    ~CreateRoad();
    CreateRoad(const CreateRoad &) = delete;
    CreateRoad &operator=(const CreateRoad &) = delete;

    // One plain canvas per video size, kept until the road ends. 1, or 0
    // after the message, with the canvases made so far removed.
    int MakeCanvases(QWidget *owner);
    // The fitted copy (and text copy) of path, shown in pictureBox (may be null).
    int SetPicture(QWidget *owner, PictureView *pictureBox, const QString &path, const TextOverlaySettings *caption);
    // The audio and its probed duration (0 when the probe cannot measure it);
    // false when the audio library does not open the file. The library must
    // have been started.
    bool SetAudio(const QString &path);
    // What pressing Create does once the user has agreed to the output path:
    // the request is checked (a refusal is told in a message over owner and
    // runs nothing), then the display picture and the audio are encoded into
    // outputPath through the progress window. A refused encoder is told in a
    // message too. A run that does not finish leaves whatever stood at
    // outputPath as it was.
    CreateOutcome CreateVideo(QWidget *owner, const QString &outputPath);

    PicturePreparer &Preparer() { return preparer; }
    const PicturePreparer &Picture() const { return preparer; }
    QString AudioPath() const { return audioPath; }
    double AudioDuration() const { return audioDuration; }

private:
    ShowBuildProgress showProgress;
    PicturePreparer preparer;
    QString audioPath;
    double audioDuration = 0;
};

#pragma once

#include "core/picture/picturepreparer.h"

#include <QString>

#include <functional>
#include <memory>

class PictureView;
class QWidget;
struct TextOverlaySettings;

// Shows the progress window over one encoding job and returns its BUILD_
// result; the windows fill it in, since the core has none.
using ShowBuildProgress =
    std::function<int(const QString &picture, const QString &audio, double duration, const QString &output)>;

// Create's last step, for the road and the main window alike: the display
// picture of that moment and the audio encoded into outputPath through the
// progress window; its BUILD_ result.
int BuildVideo(const ShowBuildProgress &showProgress, const PicturePreparer &picture, const QString &audioPath,
               double audioDuration, const QString &outputPath);

// The program's road from a picture and an audio file to a video, in the
// order the main window takes it: the blank canvases, the picture, the
// audio, then Create. The driver walks the same road.
class CreateRoad
{
public:
    explicit CreateRoad(ShowBuildProgress showProgress);
    ~CreateRoad();
    CreateRoad(const CreateRoad &) = delete;
    CreateRoad &operator=(const CreateRoad &) = delete;

    // One plain canvas per video size, kept until the road ends. 1, or 0
    // after the message.
    int MakeCanvases(QWidget *owner);
    // The fitted copy (and text copy) of path, shown in pictureBox (may be null).
    int SetPicture(QWidget *owner, PictureView *pictureBox, const QString &path, const TextOverlaySettings *caption);
    // The audio and its probed duration (0 when the probe cannot measure it);
    // false when the audio library does not open the file. The library must
    // have been started.
    bool SetAudio(const QString &path);
    // Encodes the display picture and the audio into outputPath through the
    // progress window: its BUILD_ result. A run that does not finish leaves
    // whatever stood at outputPath as it was.
    int CreateVideo(const QString &outputPath);

    // The picture's working files are made with the first picture asked for.
    const PicturePreparer &Picture();
    QString AudioPath() const { return audioPath; }
    double AudioDuration() const { return audioDuration; }

private:
    ShowBuildProgress showProgress;
    PicturePreparer &Preparer();

    std::unique_ptr<PicturePreparer> preparer;
    QString audioPath;
    double audioDuration = 0;
    bool canvasesMade = false;
};

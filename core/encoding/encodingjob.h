#pragma once

#include "core/encoding/buildverdict.h"
#include "core/encoding/encoderrun.h"
#include "core/encoding/partialvideo.h"

#include <QString>

#include <optional>

class MessageWindow;

// What one encoding job makes, read where the job starts.
struct EncodingRequest
{
    QString encoderPath;
    QString picturePath;
    QString audioPath;
    int width = 0;
    int height = 0;
    QString outputPath;
};

// The encoder's run over a still and a song into a video, without a window:
// checks the output path, writes the video as a partial file beside it, and
// puts it in place only when the run is judged done.
class EncodingJob
{
public:
    explicit EncodingJob(const EncodingRequest &request);

    // Refuses an output that may not be written and makes the partial video.
    // A verdict when the job ends here; nothing runs then.
    std::optional<BuildVerdict> Prepare();

    // Runs the encoder into the partial video through the tool runner,
    // lineSink getting its output lines; then, unless it failed or was
    // cancelled, reads the file back. A cancel given since the flag was last
    // cleared (the progress window clears it as it opens) counts: the encoder
    // is then not started at all.
    void Run(MessageWindow *lineSink);
    const EncoderRun &Record() const { return record; }
    const VideoCheck &Check() const { return check; }

    // Puts the partial video in place for a done verdict, removes it for any
    // other. The verdict, or a failed one when the video cannot be put in place.
    BuildVerdict Finish(const BuildVerdict &verdict);

private:
    EncodingRequest request;
    PartialVideo partial;
    EncoderRun record;
    VideoCheck check;
};

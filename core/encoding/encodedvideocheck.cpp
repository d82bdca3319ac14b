#include "core/encoding/encodedvideocheck.h"

#include "platform/videostreamend.h"

#include <QFileInfo>

namespace {

// Slack between the time the encoder reports and the last packet it wrote.
constexpr double kCheckSlackSeconds = 1.0;

} // namespace

bool CheckEncodedVideo(const QString &outputPath, double encodedSeconds, QString *problem)
{
    auto fail = [problem](const QString &what) {
        if (problem)
            *problem = what;
        return false;
    };
    const QFileInfo info(outputPath);
    // The job makes the file empty before the run, so empty means unwritten.
    if (!info.exists() || (info.isFile() && info.size() == 0))
        return fail(QStringLiteral("no video file was written"));
    if (!info.isFile())
        return fail(QStringLiteral("the output is not a regular file"));

    double reached = 0;
    if (!ReadVideoStreamEnd(outputPath, &reached))
        return fail(QStringLiteral("the video file cannot be read as a video"));
    if (encodedSeconds > 0 && reached + kCheckSlackSeconds < encodedSeconds)
        return fail(QStringLiteral("the video file holds only %1 of %2 seconds")
                        .arg(reached, 0, 'f', 1)
                        .arg(encodedSeconds, 0, 'f', 1));
    return true;
}

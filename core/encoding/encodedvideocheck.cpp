#include "encodedvideocheck.h"

#include "encoderarguments.h"
#include "toolrunner.h"

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QStringList>

namespace {

// Slack between the time the encoder reports and the last packet it wrote.
constexpr double kCheckSlackSeconds = 1.0;

} // namespace

QStringList BuildVideoCheckArguments(const QString &path)
{
    return {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
            QStringLiteral("-i"), EncoderFileArgument(path),
            QStringLiteral("-map"), QStringLiteral("0:v:0"),
            QStringLiteral("-c"), QStringLiteral("copy"),
            QStringLiteral("-f"), QStringLiteral("null"),
            QStringLiteral("-progress"), QStringLiteral("pipe:1"),
            QStringLiteral("-nostats"), QStringLiteral("-")};
}

double ParseCheckedSeconds(const QByteArray &output)
{
    double seconds = -1;
    for (const QByteArray &line : output.split('\n')) {
        const QByteArray text = line.trimmed();
        if (!text.startsWith("out_time_us="))
            continue;
        bool ok = false;
        const qlonglong microseconds = text.mid(12).toLongLong(&ok);
        if (ok && microseconds >= 0)
            seconds = double(microseconds) / 1e6;
    }
    return seconds;
}

bool CheckEncodedVideo(const QString &encoderPath, const QString &outputPath, double encodedSeconds,
                       QString *problem)
{
    auto fail = [problem](const QString &what) {
        if (problem)
            *problem = what;
        return false;
    };
    const QFileInfo info(outputPath);
    if (!info.exists())
        return fail(QStringLiteral("no video file was written"));
    if (!info.isFile())
        return fail(QStringLiteral("the output is not a regular file"));
    if (info.size() == 0)
        return fail(QStringLiteral("the video file is empty"));

    QByteArray output;
    int exitCode = -1;
    if (!RunTool(BuildVideoCheckArguments(outputPath), &output, nullptr, encoderPath, &exitCode))
        return fail(QStringLiteral("the video file could not be checked"));
    const double reached = ParseCheckedSeconds(output);
    if (exitCode != 0 || reached < 0)
        return fail(QStringLiteral("the video file cannot be read as a video"));
    if (encodedSeconds > 0 && reached + kCheckSlackSeconds < encodedSeconds)
        return fail(QStringLiteral("the video file holds only %1 of %2 seconds")
                        .arg(reached, 0, 'f', 1)
                        .arg(encodedSeconds, 0, 'f', 1));
    return true;
}

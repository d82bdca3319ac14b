/*
 * Runs one encoding job in three steps that must come in order. Prepare refuses unreadable names
 * and bad output targets, then creates the partial file. Run starts the encoder on that partial
 * file and reads the result back. Finish either puts the partial file in place of the output or
 * discards it. Meanwhile record and check gather the EncoderRun and VideoCheck that JudgeBuild
 * turns into the verdict passed to Finish.
 */
#include "core/encoding/encodingjob.h"

#include "core/encoding/encodedvideocheck.h"
#include "core/encoding/encoderarguments.h"
#include "core/encoding/encoderreport.h"
#include "core/encoding/encodertime.h"
#include "core/encoding/outputtarget.h"
#include "core/filefunctions.h"
#include "core/toolrunner.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

bool isPermissionError(int error)
{
    // Both EACCES and EPERM count as a refusal and become BUILD_PERMISSION_DENIED.
    return error == EACCES || error == EPERM;
}

} // namespace

EncodingJob::EncodingJob(const EncodingRequest &r)
    : request(r)
{
    // Fixed now: a later change of the working folder must not move the files.
    request.outputPath = QFileInfo(request.outputPath).absoluteFilePath();
    // The arguments are stored exactly as they are passed to the encoder, so its report lines
    // about them can be matched byte for byte.
    record.toolPath = request.encoderPath;
    record.inputArguments = {EncoderFileArgument(request.picturePath), EncoderFileArgument(request.audioPath)};
    record.outputArgument = EncoderFileArgument(request.outputPath);
}

std::optional<BuildVerdict> EncodingJob::Prepare()
{
    for (const QString &input : {request.picturePath, request.audioPath})
        if (IsUnreadableFileName(input))
            return FailedBuild(UnreadableFileNameText(input));
    if (std::optional<BuildVerdict> refusal =
            RefuseOutputTarget(request.outputPath, request.picturePath, request.audioPath))
        return refusal;
    const int error = partial.Create(request.outputPath);
    // partial.Create returns an errno value, with 0 meaning the file was made.
    if (isPermissionError(error))
        return BuildVerdict{BUILD_PERMISSION_DENIED, QString()};
    if (error != 0)
        return FailedBuild(QStringLiteral("The video file could not be made in its folder:\n%1\n(%2)")
                               .arg(request.outputPath, QString::fromLocal8Bit(std::strerror(error))));
    // Set only once the partial file exists; until then no written argument is recorded.
    record.writtenArgument = EncoderFileArgument(partial.Path());
    return std::nullopt;
}

void EncodingJob::Run(MessageWindow *lineSink)
{
    // The encoder writes to the partial path, never straight to outputPath.
    const QStringList arguments =
        BuildEncoderArguments(request.picturePath, request.audioPath, request.width, request.height, partial.Path());
    // The window has taken cancels since it opened; one given before now stops
    // the job before the encoder starts.
    record.started = RunTool(arguments, &record.output, lineSink, request.encoderPath, &record.exitCode,
                             EarlierCancel::Kept, EncoderReportWords())
        != 0;
    record.passedOutputLimit = LastToolRunPassedOutputLimit();
    // An unstarted, failed or cancelled run is not read back, so check.checked stays false.
    if (!record.started || record.exitCode != 0 || g_bCancelToolRun == 1)
        return;
    // Judged by this run's own output: its final report ends with a line
    // feed, not a CR, so no line sink ever sees it.
    const int finalReport = int(record.output.lastIndexOf(" time="));
    // The last " time=" in the output is the final report; for example "time=00:01:30.00" gives 90
    // seconds. When there is none, 0 makes CheckEncodedVideo skip the length test.
    const double reported = finalReport >= 0 ? ParseEncoderTime(record.output.constData() + finalReport) : 0.0;
    check.checked = true;
    check.good = CheckEncodedVideo(partial.Path(), reported, &check.problem);
}

BuildVerdict EncodingJob::Finish(const BuildVerdict &verdict)
{
    if (verdict.result != BUILD_DONE) {
        // Any verdict other than BUILD_DONE removes the partial file, so whatever stood at
        // outputPath stays as it was.
        partial.Discard();
        return verdict;
    }
    const int error = partial.PutInPlace();
    if (error == 0)
        return verdict;
    // If the finished file cannot be put in place, the partial file is removed as well before the
    // error is reported.
    partial.Discard();
    if (isPermissionError(error))
        return BuildVerdict{BUILD_PERMISSION_DENIED, QString()};
    return FailedBuild(QStringLiteral("The finished video could not be put in place:\n%1\n(%2)")
                           .arg(request.outputPath, QString::fromLocal8Bit(std::strerror(error))));
}

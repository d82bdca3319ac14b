#include "core/encoding/buildverdict.h"

#include "core/encoding/encoderreport.h"
#include "core/toolrunner.h"

#include <QFile>
#include <QStringList>

namespace {

constexpr int kOutputLinesShown = 6;
// The last lines are looked for in this much of the end of the output only:
// a long output has thousands of lines before them.
constexpr qsizetype kOutputEndLookedAt = 64 << 10;

QString lastOutputLines(const QByteArray &output)
{
    QByteArray end = output.right(kOutputEndLookedAt);
    if (end.size() < output.size()) {
        // From the first line that begins in it.
        const qsizetype cr = end.indexOf('\r');
        const qsizetype lf = end.indexOf('\n');
        const qsizetype first = cr < 0 ? lf : lf < 0 ? cr : qMin(cr, lf);
        if (first >= 0)
            end.remove(0, first + 1);
    }
    QStringList lines;
    for (const QByteArray &line : EncoderOutputLines(end)) {
        const QString text = QString::fromLocal8Bit(line).trimmed();
        if (!text.isEmpty())
            lines.append(text);
    }
    return lines.mid(qMax(0, int(lines.size()) - kOutputLinesShown)).join(QLatin1Char('\n'));
}

} // namespace

BuildVerdict FailedBuild(const QString &what, const QByteArray &output)
{
    QString text = what + QStringLiteral("\n\nThe video was not made.");
    const QString lines = lastOutputLines(output);
    if (!lines.isEmpty())
        text += QStringLiteral("\n\nLast lines of the encoder output:\n") + lines;
    return {BUILD_FAILED, text};
}

BuildVerdict JudgeBuild(const EncoderRun &run, const VideoCheck &check, bool canceled)
{
    if (!run.started)
        return FailedBuild(QStringLiteral("The video encoder could not be started:\n%1").arg(run.toolPath));
    // Only a run that failed was refused a file.
    if (run.exitCode != 0 && ReportsPermissionDenied(run.output, QStringList{run.writtenArgument} + run.inputArguments))
        return {BUILD_PERMISSION_DENIED, QString()};
    if (canceled)
        return {BUILD_CANCELED, QString()};

    // The user knows the file by the name given, not by the partial one.
    QByteArray shown = run.output;
    if (!run.writtenArgument.isEmpty())
        shown.replace(QFile::encodeName(run.writtenArgument), QFile::encodeName(run.outputArgument));
    if (run.passedOutputLimit)
        return FailedBuild(QStringLiteral("The video encoder was stopped: it wrote more than %1 MB of messages, far "
                                          "more than any encoding writes.")
                               .arg(kToolOutputLimit >> 20),
                           shown);
    if (run.exitCode != 0) {
        const QString how = run.exitCode < 0
            ? QStringLiteral("The video encoder ended unexpectedly.")
            : QStringLiteral("The video encoder failed (exit status %1).").arg(run.exitCode);
        return FailedBuild(how, shown);
    }
    if (!check.good)
        return FailedBuild(QStringLiteral("The video encoder ended, but %1.").arg(check.problem), shown);
    // A full disk while the end of the file is written still gives status 0
    // and a file that reads back nearly to the end.
    if (ReportsUnfinishedOutput(run.output, run.writtenArgument))
        return FailedBuild(QStringLiteral("The video encoder could not finish writing the video."), shown);
    return {BUILD_DONE, QString()};
}

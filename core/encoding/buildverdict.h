#pragma once

#include "core/encoding/buildresult.h"
#include "core/encoding/encoderrun.h"

#include <QByteArray>
#include <QString>

// How the job ended and, for BUILD_FAILED, the whole text that tells the user.
struct BuildVerdict
{
    int result = BUILD_FAILED;
    QString reason;
};

// A failed build: what went wrong, that no video was made, and the last lines
// of the encoder's output when there is any.
BuildVerdict FailedBuild(const QString &what, const QByteArray &output = QByteArray());

// The outcome of one encoder run, first match winning: not started, refused
// a file ("Permission denied" from a run that failed), cancelled, failed,
// a written file that does not read back, a file it could not finish, done.
BuildVerdict JudgeBuild(const EncoderRun &run, const VideoCheck &check, bool canceled);

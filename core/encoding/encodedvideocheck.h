#pragma once

#include <QString>

// Whether the encoder really left a video at outputPath: a regular, non-empty
// file whose video stream the encoder can read back (packets only, nothing is
// decoded) to within a second of encodedSeconds, the time the encoder said
// it reached (0 when it said nothing). The encoder can end with status 0 and
// a broken file, for instance when the disk fills while it writes the end of
// the file. On failure problem (when given) says what is wrong.
bool CheckEncodedVideo(const QString &encoderPath, const QString &outputPath, double encodedSeconds,
                       QString *problem);

// The arguments that read the video stream of path back without decoding
// and report how far it reached.
QStringList BuildVideoCheckArguments(const QString &path);
// The last "out_time_us=" of the check's output in seconds; -1 when none.
double ParseCheckedSeconds(const QByteArray &output);

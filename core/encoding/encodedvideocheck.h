#pragma once

#include <QString>

// Whether the encoder really left a video at outputPath: a regular, non-empty
// file whose video stream reads back (packets only, nothing is decoded) to
// within a second of encodedSeconds, the time the encoder said
// it reached (0 when it said nothing). The encoder can end with status 0 and
// a broken file, for instance when the disk fills while it writes the end of
// the file. On failure problem (when given) says what is wrong.
bool CheckEncodedVideo(const QString &outputPath, double encodedSeconds, QString *problem);

#pragma once

#include <QString>

// How far the first video stream of the file at path reaches, in seconds
// from its start, read packet by packet without decoding anything. False
// when the file cannot be read as a video; a video stream without a whole
// packet reaches 0 seconds.
bool ReadVideoStreamEnd(const QString &path, double *seconds);

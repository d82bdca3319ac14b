#pragma once

#include <QString>
#include <QStringList>

// True when the output's extension, in any case, is "webm": VP8 and Vorbis at
// 6 frames per second; anything else gives MPEG-1 video and MP2 at 30.
bool IsWebmOutput(const QString &outputPath);

// The encoder's arguments, one per element, that loop the still picture over
// the audio at width x height and stop with the audio. Paths are made
// absolute and named through the file protocol, so no name is read as an
// option, a protocol or a file-number pattern.
QStringList BuildEncoderArguments(const QString &picturePath, const QString &audioPath, int width, int height,
                                  const QString &outputPath);

// A path as the encoder must read it: absolute, behind "file:".
QString EncoderFileArgument(const QString &path);

// The encoder's demuxers for the audio containers the program accepts (mp3
// also reads MPEG audio layers 1 and 2, mov reads mp4 and m4a, asf reads wma);
// none of them opens other files named inside it.
QString AudioFormatWhitelist();

#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Runs a real program to its end; its exit status, -1 when it did not run.
int RunProgram(const QString &program, const QStringList &arguments, QByteArray *output = nullptr);

// A picture made by the image tool: a gradient with writing on it, so frames
// are not blank. kind "bmp24" or "bmp32" (with an alpha channel) or "jpg".
QString MakeSourcePicture(const QString &folder, const QString &name, int width, int height,
                          const QString &kind = QStringLiteral("jpg"));
// A 440 Hz sine tone of seconds at rate and channels, in the format its
// extension names; extra goes to the encoder before the output (a codec, a
// bit rate).
QString MakeAudio(const QString &folder, const QString &name, double seconds, int rate = 44100, int channels = 2,
                  const QStringList &extra = {});
// An MP3 that also holds a large cover picture.
QString MakeAudioWithCover(const QString &folder, const QString &name, double seconds, const QString &cover);

double ProbeDuration(const QString &path);
// ffprobe's "format" and "streams" of a file, as JSON.
QJsonObject ProbeMedia(const QString &path);
// The MD5 of the decoded video stream: equal exactly when the frames are.
QByteArray DecodedVideoMd5(const QString &path);

// How closely the decoded frames of the video match picture (of the video's
// size), as the encoder's psnr filter averages them over every frame, in dB;
// 0 when it could not be measured.
double DecodedVideoPsnr(const QString &video, const QString &picture);

// The plain encoder lines the program's own arguments are measured against:
// paths as given and the still read at the input's default 25 frames a second.
QStringList BareEncoderArguments(const QString &picture, const QString &audio, int width, int height,
                                 const QString &output);

// Processes still running whose command line mentions text.
int CountProcessesMentioning(const QString &text);

// Without XDG_RUNTIME_DIR the records of the runs are kept in a folder
// runtime-USER in the temp folder; it is no working file. Empty when the
// variable is set.
QString RuntimeFolderInTemp();
// What runs have left in a temp folder of the test's own, that folder aside.
QStringList LeftoverFilesIn(const QString &folder);

QString EncoderPath();
QString ProbePath();

#pragma once

#include <QString>

// What stops a create request before anything runs, numbered as its
// messages; the checks run in this order and the first that fails counts.
constexpr int CREATE_OK = 0;
constexpr int CREATE_BAD_EXTENSION = 1;
constexpr int CREATE_NO_PICTURE = 2;
constexpr int CREATE_NO_AUDIO = 3;
constexpr int CREATE_NO_FOLDER = 4;
constexpr int CREATE_UNREADABLE_NAME = 5;
constexpr int CREATE_NAME_TOO_LONG = 6;

// The output must end in ".webm" or ".mpg" (any case), the picture and the
// audio must be files with something in them, and the output's folder must
// exist and be named in full: a folder relative to wherever the program was
// started is no folder the user can know. A path with a name that is not
// UTF-8 text (U+FFFD where it could not be read) names another folder or
// file than the one meant, so it is refused before the folder is looked
// for. The video's name, and the longer hidden name it is written under
// first, must fit what the folder's file system takes, or the run would fail
// only at its end.
int CheckCreateRequest(const QString &outputPath, const QString &picturePath, const QString &audioPath);

// The text that tells the user what to fix; empty for CREATE_OK.
QString CreateProblemMessage(int problem, const QString &outputPath);
// The problems the user fixes in the output path itself.
bool IsOutputPathProblem(int problem);

// After the encoder was refused the output file.
extern const char kOutputPermissionDeniedMessage[];

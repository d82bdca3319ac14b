#pragma once

#include <QString>

// What stops a create request before anything runs, numbered as its
// messages; the checks run in this order and the first that fails counts.
constexpr int CREATE_OK = 0;
constexpr int CREATE_BAD_EXTENSION = 1;
constexpr int CREATE_NO_PICTURE = 2;
constexpr int CREATE_NO_AUDIO = 3;
constexpr int CREATE_NO_FOLDER = 4;

// The output must end in ".webm" or ".mpg" (any case), the picture and the
// audio must be files with something in them, and the output's folder must
// exist and be named in full: a folder relative to wherever the program was
// started is no folder the user can know.
int CheckCreateRequest(const QString &outputPath, const QString &picturePath, const QString &audioPath);

// The text that tells the user what to fix; empty for CREATE_OK.
const char *CreateProblemMessage(int problem);
// The problems the user fixes in the output path itself.
bool IsOutputPathProblem(int problem);

// After the encoder was refused the output file.
extern const char kOutputPermissionDeniedMessage[];

#include "core/encoding/createrequest.h"

#include "core/filefunctions.h"
#include "core/paths.h"

const char kOutputPermissionDeniedMessage[] = "Was not able to create the output file - permission denied.";

int CheckCreateRequest(const QString &outputPath, const QString &picturePath, const QString &audioPath)
{
    const QString extension = GetExtension(outputPath);
    if (extension != QLatin1String("webm") && extension != QLatin1String("mpg"))
        return CREATE_BAD_EXTENSION;
    if (!FileExists(picturePath))
        return CREATE_NO_PICTURE;
    if (!FileExists(audioPath))
        return CREATE_NO_AUDIO;
    const QString folder = GetDirectoryPart(outputPath);
    if (!folder.startsWith(kPathSeparator) || !DirectoryExists(folder))
        return CREATE_NO_FOLDER;
    return CREATE_OK;
}

const char *CreateProblemMessage(int problem)
{
    switch (problem) {
    case CREATE_BAD_EXTENSION:
        return "The Save As file path needs to have a \"webm\" or \"mpg\" file extension.\n\nPlease fix this, and "
               "try again, thanks.";
    case CREATE_NO_PICTURE: return "The source Picture can not be found.\n\nPlease fix this, and try again, thanks.";
    case CREATE_NO_AUDIO: return "The source Audio File can not be found.\n\nPlease fix this, and try again, thanks.";
    case CREATE_NO_FOLDER: return "The Save As directory does not exist.\n\nPlease fix this, and try again, thanks.";
    }
    return "";
}

bool IsOutputPathProblem(int problem)
{
    return problem == CREATE_BAD_EXTENSION || problem == CREATE_NO_FOLDER;
}

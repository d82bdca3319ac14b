/*
 * Checks a create request before anything runs, turns its problem code into the text shown to the
 * user, and sorts out which problems lie in the Save As path. CheckCreateRequest tests in a fixed
 * order and returns the first code that fails. CreateProblemMessage maps each code to its message,
 * and IsOutputPathProblem picks the codes the user fixes in the output path. The unreadable-name
 * test comes before the folder test, so a path that lost bytes is reported as unreadable rather
 * than as a missing folder.
 */
#include "core/encoding/createrequest.h"

#include "core/encoding/namelimits.h"
#include "core/encoding/partialvideo.h"
#include "core/filefunctions.h"
#include "core/paths.h"

namespace {

// U+FFFD in a name that is not there stands for bytes the name had and the
// text lost; a new file by that name would not have the name typed.
bool isUnreadableName(const QString &outputPath, const QString &folder)
{
    // The folder is tested as a whole first, since a lost byte there leaves every file inside it
    // out of reach by name.
    if (IsUnreadableFileName(folder))
        return true;
    // lastIndexOf gives -1 when there is no separator, so mid(0) then takes the whole path as the
    // file name.
    const QString fileName = outputPath.mid(outputPath.lastIndexOf(kPathSeparator) + 1);
    return fileName.contains(QChar::ReplacementCharacter) && IsUnreadableFileName(outputPath);
}

} // namespace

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
    // The folder is taken from the output path itself, so it is the folder the video would land
    // in.
    const QString folder = GetDirectoryPart(outputPath);
    if (isUnreadableName(outputPath, folder))
        return CREATE_UNREADABLE_NAME;
    // A folder that does not start with the separator is relative, and it is refused as
    // CREATE_NO_FOLDER even when it exists under the working folder.
    if (!folder.startsWith(kPathSeparator) || !DirectoryExists(folder))
        return CREATE_NO_FOLDER;
    // The limits come from the folder's own file system, and the partial video's longer name must
    // fit them as well as the final name.
    if (!FitsNameLimits(outputPath, NameLimitsIn(folder)) || !PartialVideo::NameFits(outputPath))
        return CREATE_NAME_TOO_LONG;
    return CREATE_OK;
}

QString CreateProblemMessage(int problem, const QString &outputPath)
{
    switch (problem) {
    case CREATE_BAD_EXTENSION:
        return QStringLiteral("The Save As file path needs to have a \"webm\" or \"mpg\" file extension.\n\nPlease "
                              "fix this, and try again, thanks.");
    case CREATE_NO_PICTURE:
        return QStringLiteral("The source Picture can not be found.\n\nPlease fix this, and try again, thanks.");
    case CREATE_NO_AUDIO:
        return QStringLiteral("The source Audio File can not be found.\n\nPlease fix this, and try again, thanks.");
    case CREATE_NO_FOLDER:
        return QStringLiteral("The Save As directory does not exist.\n\nPlease fix this, and try again, thanks.");
    case CREATE_UNREADABLE_NAME:
        return QStringLiteral("The Save As file path is not valid UTF-8 text:\n\n   %1\n\nNo video can be saved by "
                              "such a name (the marks \uFFFD stand for what can not be read).\n\nPlease fix this, "
                              "and try again, thanks.")
            .arg(outputPath);
    case CREATE_NAME_TOO_LONG:
        return QStringLiteral("The Save As file name is too long for its folder:\n\n   %1\n\nPlease fix this, and "
                              "try again, thanks.")
            .arg(outputPath);
    }
    // Any code without a case, CREATE_OK among them, gets an empty string.
    return QString();
}

bool IsOutputPathProblem(int problem)
{
    // CREATE_NO_PICTURE and CREATE_NO_AUDIO are left out, because they concern the source files,
    // not the output path.
    return problem == CREATE_BAD_EXTENSION || problem == CREATE_NO_FOLDER || problem == CREATE_UNREADABLE_NAME
        || problem == CREATE_NAME_TOO_LONG;
}

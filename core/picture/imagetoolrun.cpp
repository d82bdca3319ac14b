#include "core/picture/imagetoolrun.h"

#include "core/appsettings.h"
#include "core/filefunctions.h"
#include "core/toolrunner.h"

#include <QFile>
#include <QImageReader>

int RunImageTool(const QStringList &arguments, const QString &outputPath,
                 const QSize &expectedSize)
{
    if (outputPath.isEmpty())
        return 0;
    // Emptied rather than removed, so the name stays the program's own; the
    // tool's run is judged by what it writes into it.
    QFile::resize(outputPath, 0);

    QByteArray output;
    int exitCode = -1;
    if (!RunTool(arguments, &output, nullptr, g_strImageToolPath, &exitCode) || exitCode != 0)
        return 0;
    if (!FileExists(outputPath))
        return 0;
    QImageReader reader(outputPath);
    const QSize size = reader.size();
    if (!size.isValid())
        return 0;
    return !expectedSize.isValid() || size == expectedSize ? 1 : 0;
}

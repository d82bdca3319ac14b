// Writes the paths of the three tools this build was made for into the
// user's settings file. The program itself never writes them.
#include "core/appsettings.h"
#include "core/toolsizes.h"
#include "platform/privateprofile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    // A fresh account may have no configuration folder yet: make the whole path.
    QDir().mkpath(GetUserDataFolder(kDataFolderName));
    const QString ini = SettingsFilePath();
    const struct
    {
        const char *key;
        const char *path;
    } tools[] = {
        {"S1", VIDORIA_IMAGE_TOOL_PATH},
        {"S2", VIDORIA_ENCODER_PATH},
        {"S3", VIDORIA_PLAYER_PATH},
    };
    for (const auto &tool : tools) {
        if (!WritePrivateProfileString(kSettingsSection, QString::fromLatin1(tool.key), QString::fromUtf8(tool.path),
                                       ini)) {
            err << "Cannot write the settings file " << ini << "\n";
            return 1;
        }
    }
    QTextStream(stdout) << "Settings: " << ini << "\n";
    return 0;
}

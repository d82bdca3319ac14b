// Writes the paths of the three tools this build was made for into the
// user's settings file. The program itself never writes them.
#include "core/appsettings.h"
#include "core/toolsizes.h"
#include "platform/privateprofile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

const char kUsage[] = "Usage: vidoria-setup [--help]\n"
                      "Writes the paths of convert, ffmpeg and ffplay that this build of Vidoria\n"
                      "was made for into the settings file: Vidoria1.ini in the folder \"Vidoria 1\"\n"
                      "under $APPDATA, else $XDG_CONFIG_HOME, else ~/.config.\n"
                      "\n"
                      "  -h, --help  show this text and write nothing\n";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    // Nothing is written before every argument is known: an option meant as
    // a question must not change the settings.
    const QStringList arguments = app.arguments().mid(1);
    for (const QString &argument : arguments) {
        if (argument != QLatin1String("--help") && argument != QLatin1String("-h")) {
            err << "vidoria-setup: unknown argument '" << argument << "'\n" << kUsage;
            return 2;
        }
    }
    if (!arguments.isEmpty()) {
        QTextStream(stdout) << kUsage;
        return 0;
    }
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

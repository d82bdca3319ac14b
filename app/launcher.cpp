// The command a user types, and the one the menu entry starts: on a first
// start, when the settings file has no tool paths yet, or when one of them no
// longer names a file, it runs the set-up step; then it becomes the program. The program itself never writes the
// tool paths. Written in C++ rather than as a script so that it reads the
// settings file by the same rules and from the same folder as the program.
#include "core/appsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

int main(int argc, char *argv[])
{
    QString helpers;
    {
        QCoreApplication app(argc, argv);
        helpers = QDir::cleanPath(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VIDORIA_HELPERS_FROM_LAUNCHER)));
        if (!ToolPathsNameFiles(SettingsFilePath())) {
            // The set-up step says itself what it wrote or why it could not;
            // the program then starts either way and tells what is missing.
            const QString setup = QDir(helpers).filePath(QStringLiteral("vidoria-setup"));
            if (QProcess::execute(setup, {}) != 0)
                std::fprintf(stderr, "vidoria: the set-up step %s did not complete\n", qPrintable(setup));
        }
    }

    // The program in this process, with the arguments as given: no shell.
    const QByteArray program = QFile::encodeName(QDir(helpers).filePath(QStringLiteral("vidoria")));
    std::vector<char *> arguments{const_cast<char *>(program.constData())};
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    execv(program.constData(), arguments.data());
    std::fprintf(stderr, "vidoria: cannot start %s: %s\n", program.constData(), std::strerror(errno));
    return 127;
}

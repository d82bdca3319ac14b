/*
 * Holds the driver's registry and argument helpers. Each command file registers a name, usage line
 * and function through a static DriveCommandRegistration, and RunDriveCommand looks the name up
 * and hands over the remaining arguments. Options are read as --name followed by a value, and the
 * helpers scan the raw list on each call.
 */
#include "tests/drive/drivecommands.h"

#include <QImageReader>
#include <QMap>

namespace {

struct Entry
{
    QString usage;
    DriveCommand command;
};

QMap<QString, Entry> &commands()
{
    // A function-local static, so the map exists before any static registration in another file
    // inserts into it; a second command with the same name replaces the first.
    static QMap<QString, Entry> map;
    return map;
}

} // namespace

DriveCommandRegistration::DriveCommandRegistration(const char *name, const char *usage, DriveCommand command)
{
    commands().insert(QString::fromLatin1(name), {QString::fromUtf8(usage), std::move(command)});
}

void DrivePrint(const QString &line)
{
    static QTextStream out(stdout);
    out << line << '\n';
    out.flush();
}

QString DriveOption(const QStringList &arguments, const QString &name, const QString &fallback)
{
    const int at = arguments.indexOf(QStringLiteral("--") + name);
    // An option given last, with no value after it, reads as fallback.
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : fallback;
}

bool DriveFlag(const QStringList &arguments, const QString &name)
{
    return arguments.contains(QStringLiteral("--") + name);
}

QStringList DrivePositional(const QStringList &arguments, const QStringList &flagsWithoutValue)
{
    QStringList out;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // A bare "--" counts as positional; every other --name also skips the next argument unless
        // it is listed in flagsWithoutValue, so [a, --font, F, b] gives [a, b].
        if (a.startsWith(QStringLiteral("--")) && a.size() > 2) {
            if (!flagsWithoutValue.contains(a.mid(2)))
                ++i;
            continue;
        }
        out.append(a);
    }
    return out;
}

bool DriveParseRgb(const QString &text, int *rrggbb)
{
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    // Both checks must pass: "00ff00" gives 0x00ff00, while "fff" parses but fails on its length.
    if (!ok || text.size() != 6)
        return false;
    *rrggbb = value;
    return true;
}

QString DrivePictureSize(const QString &path)
{
    const QSize size = QImageReader(path).size();
    return size.isValid() ? QStringLiteral("%1x%2").arg(size.width()).arg(size.height()) : QStringLiteral("unreadable");
}

int RunDriveCommand(const QString &name, const QStringList &arguments)
{
    auto it = commands().constFind(name);
    // -1 for an unknown name is the same code a command returns for bad arguments, so both bring
    // the usage.
    if (it == commands().constEnd())
        return -1;
    return it->command(arguments);
}

QStringList DriveUsage()
{
    QStringList lines;
    // In name order, since QMap keeps its keys sorted.
    for (const Entry &e : commands())
        lines.append(QStringLiteral("  ") + e.usage);
    return lines;
}

#pragma once

#include <QStringList>
#include <QTextStream>

#include <functional>

// One command of the driver: takes its arguments, prints its lines, returns
// the process exit code.
using DriveCommand = std::function<int(const QStringList &arguments)>;

// Registers a command under its name; used by static objects in each file.
struct DriveCommandRegistration
{
    DriveCommandRegistration(const char *name, const char *usage, DriveCommand command);
};

// Every line the driver prints goes through here, flushed at once.
void DrivePrint(const QString &line);

// The value behind --name, or fallback.
QString DriveOption(const QStringList &arguments, const QString &name, const QString &fallback = QString());
bool DriveFlag(const QStringList &arguments, const QString &name);
// The arguments that are neither options nor their values.
QStringList DrivePositional(const QStringList &arguments, const QStringList &flagsWithoutValue = {});
// A colour typed as RRGGBB (six characters read as one hex number) into
// rrggbb as 0xRRGGBB; false, and rrggbb untouched, when it does not parse.
bool DriveParseRgb(const QString &text, int *rrggbb);

// The pixel size read back from a picture file, "WxH", or "unreadable".
QString DrivePictureSize(const QString &path);

int RunDriveCommand(const QString &name, const QStringList &arguments);
QStringList DriveUsage();

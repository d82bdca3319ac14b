/*
 * Registers the "startup" drive command, which prints whether ReadStartupSettings succeeded and
 * always returns 0.
 */
#include "core/appsettings.h"
#include "tests/drive/drivecommands.h"

static DriveCommandRegistration startup("startup", "startup", [](const QStringList &) {
    DrivePrint(ReadStartupSettings() ? QStringLiteral("startup: ok") : QStringLiteral("startup: ended"));
    return 0;
});

/*
 * Builds the about text from the program's name and the version read from its own file, then shows
 * it in an OK message box for the running program.
 */
#include "ui/aboutbox.h"

#include "core/filefunctions.h"
#include "core/fileversioninfo.h"
#include "platform/messagebox.h"
#include "platform/messageboxf.h"

#include <QCoreApplication>

namespace {

const char kAboutCaption[] = "Vidoria";
const char kAboutTextFormat[] = "%s";
const char kProgramName[] = "Vidoria";
const char kVersionLead[] = " - Version ";

} // namespace

QString AboutBoxText(const QString &programPath)
{
    FileVersionInfo versionInfo;
    // A file that cannot be read leaves the version empty.
    versionInfo.Open(programPath);
    const QString version = versionInfo.GetFileVersion();
    versionInfo.Close();
    return QLatin1String(kProgramName) + QLatin1String(kVersionLead) + version;
}

void ShowAboutBox(QWidget *owner)
{
    MessageBoxF(owner, QLatin1String(kAboutCaption), MB_OK, kAboutTextFormat,
                AboutBoxText(QCoreApplication::applicationFilePath()));
}

#pragma once

#include "core/mediatables.h"
#include "platform/wintypes.h"

#include <QString>

// The section that holds every key of the settings file.
inline const QString kSettingsSection = QStringLiteral("Vidoria 1");
inline const QString kDataFolderName = QStringLiteral("Vidoria 1");
inline const QString kSettingsFileName = QStringLiteral("Vidoria1.ini");

// Program-wide settings, read once at start-up.
extern QString g_strIniPath;
extern QString g_strImageToolPath;
extern QString g_strEncoderPath;
extern QString g_strPlayerPath;
extern int g_nTargetVideoSize;        // index into g_VideoSizePresets
extern int g_nDefaultBackgroundColor; // 0x00RRGGBB
extern BOOL g_bAutoPlayOnOpen;

// The preset in force when nothing (or nothing usable) is set.
constexpr int kDefaultVideoSizeIndex = 2;

// Where a job starts it reads the program-wide values through these, checked
// once, and passes them on as values.
// g_nTargetVideoSize within the preset table; the default size when it is not.
int TargetVideoSizeIndex();
const VideoSizePreset &TargetVideoSizePreset();
// g_nDefaultBackgroundColor as 0x00RRGGBB, anything above the 24 bits dropped.
int BackgroundColorRgb();

// The per-user data folder (made when missing, one level deep).
QString GetUserDataFolder(const QString &name);

// The settings file in the per-user data folder (the folder made when missing).
QString SettingsFilePath();

// True when the settings file at ini sets all of S1, S2 and S3 (a value that
// is missing or begins with a lower-case "x" is not set) and each names a
// file (FileExists), whatever its size. False tells the launcher to run the
// set-up step.
bool ToolPathsNameFiles(const QString &ini);

// The folder text of the key name + "Path", read afresh at each call.
QString ReadPathSetting(const QString &name);

// True when the per-user data folder is there already, so a settings file
// can be; the folder is not made.
bool SettingsFolderExists();

// Finds the settings file, checks the three tools and reads the start-up
// settings into the variables above. On a tool failure it has shown the
// message and returns FALSE: the program must end.
BOOL ReadStartupSettings();
// The same without showing anything: the message of a tool failure goes to
// *failure.
BOOL ReadStartupSettingsQuietly(QString *failure);

// The byte sizes the three tools must have, fixed when the program was built.
qint64 ExpectedImageToolSize();
qint64 ExpectedEncoderSize();
qint64 ExpectedPlayerSize();

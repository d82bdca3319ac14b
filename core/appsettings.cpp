/*
 * Reads the program's start-up settings from the per-user settings file into the globals.
 * ReadStartupSettingsQuietly sets g_strIniPath first, since every readKey call reads that file. It
 * then checks the three tool paths in order and stops at the first failure. After that it reads
 * the video size, background colour and auto-play keys, each left at its default when missing. The
 * accessor functions clamp and mask the stored values for callers.
 */
#include "core/appsettings.h"

#include "core/filefunctions.h"
#include "core/paths.h"
#include "core/toolsizes.h"
#include "platform/messageboxf.h"
#include "platform/privateprofile.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

// "x" marks a value not yet read; isNotSet treats any text beginning with a lower-case x as not
// set.
QString g_strIniPath = QStringLiteral("x");
QString g_strImageToolPath = QStringLiteral("x");
QString g_strEncoderPath = QStringLiteral("x");
QString g_strPlayerPath = QStringLiteral("x");
int g_nTargetVideoSize = kDefaultVideoSizeIndex;
int g_nDefaultBackgroundColor = 0;
BOOL g_bAutoPlayOnOpen = 1;

namespace {

QString readKey(const QString &key, const QString &defaultValue)
{
    return GetPrivateProfileString(kSettingsSection, key, defaultValue, g_strIniPath);
}

bool isNotSet(const QString &value)
{
    // Every read passes "x" as the default, so a missing key and a value that starts with x are
    // the same case.
    return value.startsWith(u'x');
}

// As "%x" reads: leading blanks, an optional sign and "0x", then hex digits.
// False when no digit could be read.
bool parseHex(const QString &value, int *out)
{
    unsigned int parsed = 0;
    // %x accepts an optional 0x prefix and stops at the first non-hex character, so "1Fz" gives
    // 31; the unsigned result is cast to int as it is.
    if (std::sscanf(value.toUtf8().constData(), "%x", &parsed) != 1)
        return false;
    *out = int(parsed);
    return true;
}

const char *const kToolKeys[] = {"S1", "S2", "S3"};

struct ToolCheck
{
    const char *key;
    const char *name;
    qint64 expectedSize;
    QString *target;
};

BOOL checkTool(const ToolCheck &tool, QString *failure)
{
    QString value = readKey(QString::fromLatin1(tool.key), QStringLiteral("x"));
    // The file checked is the file run: a bare name would be looked up on
    // PATH when started, so it is taken relative to the current folder here.
    if (!value.isEmpty() && !isNotSet(value))
        value = QFileInfo(value).absoluteFilePath();
    const char *format = nullptr;
    // The checks run in order (not set, then missing, then wrong byte size), and only the first
    // one that fails picks the message.
    if (isNotSet(value))
        format = "Can't initialize the %s path from:\n\n   %s\n\nSorry, can't continue.";
    else if (!FileExists(value))
        format = "Can't find the %s executable, specified in:\n\n   %s\n\nSorry, can't continue.";
    else if (GetFileSizeOf(value) != tool.expectedSize)
        format = "Invalid %s file, specified in:\n\n   %s\n\nSorry, can't continue.";
    if (format) {
        *failure = QString::asprintf(format, tool.name, g_strIniPath.toUtf8().constData());
        return FALSE;
    }
    *tool.target = value;
    return TRUE;
}

} // namespace

qint64 ExpectedImageToolSize()
{
    return VIDORIA_IMAGE_TOOL_SIZE;
}
qint64 ExpectedEncoderSize()
{
    return VIDORIA_ENCODER_SIZE;
}
qint64 ExpectedPlayerSize()
{
    return VIDORIA_PLAYER_SIZE;
}

namespace {

QString dataFolderBase()
{
    QString base = qEnvironmentVariable("APPDATA");
    if (base.isEmpty())
        base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base;
}

} // namespace

QString GetUserDataFolder(const QString &name)
{
    const QString out = JoinPath(dataFolderBase(), name);
    const QFileInfo info(out);
    if (!info.isDir())
        QDir().mkdir(out); // a failure shows later, as a settings file that cannot be read
    return out;
}

QString SettingsFilePath()
{
    QString folder = GetUserDataFolder(kDataFolderName);
    // A trailing separator is dropped before the file name is joined, unless the folder is a
    // single character.
    if (folder.size() > 1 && folder.endsWith(kPathSeparator))
        folder.chop(1);
    return JoinPath(folder, kSettingsFileName);
}

bool ToolPathsNameFiles(const QString &ini)
{
    for (const char *key : kToolKeys) {
        const QString path =
            GetPrivateProfileString(kSettingsSection, QString::fromLatin1(key), QStringLiteral("x"), ini);
        // A tool removed since the set-up step ran (an upgrade that moved it) is set up again.
        if (isNotSet(path) || !FileExists(path))
            return false;
    }
    return true;
}

QString ReadPathSetting(const QString &name)
{
    QString value = readKey(name + QStringLiteral("Path"), QDir::homePath());
    // A relative folder (the file edited by hand) would be found from the
    // program's working folder; it counts as not set.
    if (!IsFullPath(value))
        value = QDir::homePath();
    // A drive root keeps its trailing separator; any other folder loses one trailing slash or
    // backslash.
    if (IsDriveRoot(value))
        return value;
    if (value.endsWith(u'/') || value.endsWith(u'\\'))
        value.chop(1);
    return value;
}

bool SettingsFolderExists()
{
    return QFileInfo(JoinPath(dataFolderBase(), kDataFolderName)).isDir();
}

BOOL ReadStartupSettings()
{
    QString failure;
    if (ReadStartupSettingsQuietly(&failure))
        return TRUE;
    MessageBoxF(nullptr, QStringLiteral("Vidoria"), MB_OK | MB_ICONERROR, "%s", failure);
    return FALSE;
}

BOOL ReadStartupSettingsQuietly(QString *failure)
{
    g_strIniPath = SettingsFilePath();

    const ToolCheck tools[] = {
        {kToolKeys[0], "s1", ExpectedImageToolSize(), &g_strImageToolPath},
        {kToolKeys[1], "s2", ExpectedEncoderSize(), &g_strEncoderPath},
        {kToolKeys[2], "s3", ExpectedPlayerSize(), &g_strPlayerPath},
    };
    for (const ToolCheck &tool : tools)
        if (!checkTool(tool, failure))
            return FALSE;

    QString value = readKey(QStringLiteral("TargetVideoSize"), QStringLiteral("x"));
    // A value that parseHex cannot read leaves the previous value in place. TargetVideoSizeIndex
    // then pulls an out-of-range index back to kDefaultVideoSizeIndex, so afterwards
    // g_nTargetVideoSize holds a valid preset index.
    if (!isNotSet(value))
        parseHex(value, &g_nTargetVideoSize);
    g_nTargetVideoSize = TargetVideoSizeIndex();

    value = readKey(QStringLiteral("DefaultBackgroundColor"), QStringLiteral("x"));
    if (!isNotSet(value))
        parseHex(value, &g_nDefaultBackgroundColor);

    value = readKey(QStringLiteral("AutoPlayOnOpen"), QStringLiteral("x"));
    if (!isNotSet(value))
        g_bAutoPlayOnOpen = value.startsWith(u'0') ? 0 : 1;
    return TRUE;
}

int TargetVideoSizeIndex()
{
    return g_nTargetVideoSize >= 0 && g_nTargetVideoSize < kVideoSizePresetCount ? g_nTargetVideoSize
                                                                                 : kDefaultVideoSizeIndex;
}

const VideoSizePreset &TargetVideoSizePreset()
{
    return g_VideoSizePresets[TargetVideoSizeIndex()];
}

int BackgroundColorRgb()
{
    // For example, 0x12345678 gives 0x345678: only the low 24 bits remain.
    return g_nDefaultBackgroundColor & 0xFFFFFF;
}

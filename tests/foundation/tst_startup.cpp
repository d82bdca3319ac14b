/*
 * Tests start-up settings loading. ReadStartupSettings reads the settings file into globals,
 * checks the three tool paths S1, S2 and S3, and on failure shows one error box that names the
 * settings file and returns false. Each test builds a throwaway settings location with
 * IsolatedSettings, writes known-good tool entries, then overrides or drops one key.
 * MessageCatcher collects boxes instead of showing them. Other tests cover the data-folder lookup
 * through APPDATA, XDG_CONFIG_HOME and HOME, number and folder settings, a byte-order mark, and
 * the separate set-up and driver programs started through environment variables.
 */
#include "core/appsettings.h"
#include "core/toolsizes.h"
#include "platform/messagebox.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

// The tail shared by every start-up error text: two line breaks, the settings-file path indented
// three spaces, two more line breaks, then the closing sentence.
const QString kSettingsInit = QStringLiteral("\n\n   %1\n\nSorry, can't continue.");

// Builds the whole expected box text. For example, head "Invalid s1 file, specified in:" and ini
// "/t/Vidoria1.ini" give that head, two newlines, three spaces, "/t/Vidoria1.ini", two newlines
// and "Sorry, can't continue.".
QString message(const char *head, const QString &ini)
{
    return QString::fromLatin1(head) + kSettingsInit.arg(ini);
}

// Starts with good tools and one more key ("<none>": the key is absent).
void startWith(const QString &key, const QString &value)
{
    // Unlike toolChecks, an empty value here is written as a present but blank key, which is what
    // the "empty" rows of numberSettings rely on.
    IsolatedSettings settings;
    settings.writeGoodTools();
    if (value != QLatin1String("<none>"))
        settings.write(key, value);
    // The catcher must exist before the read so any box is collected rather than shown; every
    // caller expects start-up to succeed.
    MessageCatcher catcher;
    QVERIFY(ReadStartupSettings());
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // The value "=" writes the key with an empty value, and "all good" changes nothing. A value
    // starting with lower-case x counts as not set, while upper-case X is taken as part of a path
    // that names no file.
    void toolChecks_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // "<dir>" stands for a folder of the test's own;
                                            // "": the key is absent from the file
        QTest::addColumn<QString>("expected");
        QTest::newRow("S1 not set") << "S1"
                                    << ""
                                    << "Can't initialize the s1 path from:";
        QTest::newRow("S1 lower-case x") << "S1"
                                         << "x/usr/bin/convert"
                                         << "Can't initialize the s1 path from:";
        QTest::newRow("S1 empty") << "S1"
                                  << "="
                                  << "Can't find the s1 executable, specified in:";
        QTest::newRow("S1 folder") << "S1"
                                   << "<dir>"
                                   << "Can't find the s1 executable, specified in:";
        QTest::newRow("S1 missing file") << "S1"
                                         << "<dir>/none"
                                         << "Can't find the s1 executable, specified in:";
        QTest::newRow("S1 empty file") << "S1"
                                       << "<dir>/empty"
                                       << "Can't find the s1 executable, specified in:";
        QTest::newRow("S1 dangling link") << "S1"
                                          << "<dir>/dangling"
                                          << "Can't find the s1 executable, specified in:";
        QTest::newRow("S1 upper-case X is a path, of no file") << "S1"
                                                               << "X/tools/convert"
                                                               << "Can't find the s1 executable, specified in:";
        // small holds the 10 bytes "#!/bin/sh\n", a real file of the wrong size, which gives the
        // separate invalid-file error rather than the not-found one.
        QTest::newRow("S1 wrong size") << "S1"
                                       << "<dir>/small"
                                       << "Invalid s1 file, specified in:";
        QTest::newRow("S2 wrong size") << "S2"
                                       << "<dir>/small"
                                       << "Invalid s2 file, specified in:";
        QTest::newRow("S3 not set") << "S3"
                                    << ""
                                    << "Can't initialize the s3 path from:";
        QTest::newRow("S3 missing file") << "S3"
                                         << "<dir>/none"
                                         << "Can't find the s3 executable, specified in:";
        QTest::newRow("all good") << ""
                                  << ""
                                  << "";
    }
    void toolChecks()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        IsolatedSettings settings;
        const QString dir = settings.root.path();
        // Fixtures for the "<dir>" rows: a zero-byte file, the 10-byte small file, and a link to a
        // path that does not exist.
        QFile(dir + "/empty").open(QIODevice::WriteOnly);
        QFile small(dir + "/small");
        QVERIFY(small.open(QIODevice::WriteOnly));
        small.write("#!/bin/sh\n");
        small.close();
        QFile::link(dir + "/gone", dir + "/dangling");
        // For an empty value the key is handed to writeGoodTools to be left out; otherwise all
        // good tools are written and the one key is overwritten afterwards.
        settings.writeGoodTools(value.isEmpty() ? key : QString());
        if (!value.isEmpty())
            settings.write(key, value == "=" ? QString() : QString(value).replace("<dir>", dir));

        MessageCatcher catcher;
        const BOOL ok = ReadStartupSettings();
        // The settings-file path is stored even when a tool check fails.
        QCOMPARE(g_strIniPath, settings.iniPath());
        if (expected.isEmpty()) {
            QVERIFY(ok);
            QVERIFY(catcher.shown.isEmpty());
            QCOMPARE(g_strImageToolPath, QStringLiteral(VIDORIA_IMAGE_TOOL_PATH));
            QCOMPARE(g_strEncoderPath, QStringLiteral(VIDORIA_ENCODER_PATH));
            QCOMPARE(g_strPlayerPath, QStringLiteral(VIDORIA_PLAYER_PATH));
            return;
        }
        QVERIFY(!ok);
        QCOMPARE(catcher.shown.size(), 1);
        QCOMPARE(catcher.shown[0].caption, QStringLiteral("Vidoria"));
        QCOMPARE(catcher.shown[0].style, UINT(MB_OK | MB_ICONERROR));
        // The message names the settings file, not the tool.
        QCOMPARE(catcher.shown[0].text, message(expected.toLatin1().constData(), settings.iniPath()));
        // A bad S3 still leaves the image tool and encoder paths set, so those results are stored
        // before the S3 check fails.
        if (key == "S3") {
            QCOMPARE(g_strImageToolPath, QStringLiteral(VIDORIA_IMAGE_TOOL_PATH));
            QCOMPARE(g_strEncoderPath, QStringLiteral(VIDORIA_ENCODER_PATH));
        }
    }

    void bareToolNameIsTheFileChecked()
    {
        // The name is checked in the current folder, so that file must be the
        // one stored and run, not a namesake found on PATH.
        IsolatedSettings settings;
        settings.writeGoodTools();
        const QString folder = settings.root.path();
        QFile standIn(folder + "/convert");
        QVERIFY(standIn.open(QIODevice::WriteOnly));
        // Exactly the expected image-tool size, so the size check passes and only how the bare
        // name is resolved is under test.
        standIn.write(QByteArray(ExpectedImageToolSize(), 'a'));
        standIn.close();
        settings.write("S1", "convert");
        const QString old = QDir::currentPath();
        QDir::setCurrent(folder);
        MessageCatcher catcher;
        const BOOL ok = ReadStartupSettings();
        // The working folder is restored before any check, so a failing QVERIFY cannot leave later
        // tests running in the test folder.
        QDir::setCurrent(old);
        QVERIFY(ok);
        // The bare name comes back as an absolute path in the folder that was current during
        // start-up.
        QCOMPARE(g_strImageToolPath, folder + "/convert");
    }

    void noSettingsFile_data()
    {
        QTest::addColumn<bool>("iniIsFolder");
        QTest::newRow("missing") << false;
        QTest::newRow("settings path is a folder") << true;
    }
    void noSettingsFile()
    {
        QFETCH(bool, iniIsFolder);
        IsolatedSettings settings;
        if (iniIsFolder)
            QVERIFY(QDir().mkpath(settings.iniPath()));
        MessageCatcher catcher;
        QVERIFY(!ReadStartupSettings());
        QCOMPARE(catcher.shown.size(), 1);
        // A missing settings file and a folder in its place are both reported with the unset-S1
        // text.
        QVERIFY(catcher.shown[0].text.startsWith("Can't initialize the s1 path from:"));
        // Start-up neither removes a folder at the settings path nor makes one where the file is
        // missing.
        QCOMPARE(QFileInfo(settings.iniPath()).isDir(), iniIsFolder);
    }

    void dataFolderCannotBeMade()
    {
        IsolatedSettings settings;
        qputenv("APPDATA", QFile::encodeName(settings.root.path() + "/no/such/parent"));
        MessageCatcher catcher;
        // With APPDATA under folders that do not exist, start-up fails with one box carrying the
        // unset-S1 text rather than any folder error.
        QVERIFY(!ReadStartupSettings());
        QCOMPARE(catcher.shown.size(), 1);
        QVERIFY(catcher.shown[0].text.startsWith("Can't initialize the s1 path from:"));
    }

    // What decides whether the installed command runs the set-up step before
    // the program: the not-set rule of start-up, and a file at each path,
    // whatever its size.
    void toolPathsNameFiles_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // "<none>": the key is absent
        QTest::addColumn<bool>("set");
        QTest::newRow("all three") << ""
                                   << "" << true;
        QTest::newRow("S1 absent") << "S1"
                                   << "<none>" << false;
        QTest::newRow("S2 lower-case x") << "S2"
                                         << "x/usr/bin/ffmpeg" << false;
        QTest::newRow("S3 absent") << "S3"
                                   << "<none>" << false;
        QTest::newRow("S1 upper-case X is a path, of no file") << "S1"
                                                               << "X" VIDORIA_IMAGE_TOOL_PATH << false;
        // A tool removed since the set-up step ran.
        QTest::newRow("S3 names a missing file") << "S3"
                                                 << "/nonexistent/ffplay" << false;
        QTest::newRow("S2 names a folder") << "S2"
                                           << "/usr/bin" << false;
        QTest::newRow("no settings file") << "<file>"
                                          << "" << false;
    }
    void toolPathsNameFiles()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, set);
        IsolatedSettings settings;
        if (key != "<file>") {
            settings.writeGoodTools(value == "<none>" ? key : QString());
            if (!key.isEmpty() && value != "<none>")
                settings.write(key, value);
        }
        QCOMPARE(SettingsFilePath(), settings.iniPath());
        // True only in the row where all three keys name existing files; a not-set marker, a
        // missing file, a folder or no settings file each give false.
        QCOMPARE(ToolPathsNameFiles(SettingsFilePath()), set);
    }

    void dataFolderFallbacks()
    {
        IsolatedSettings settings;
        // APPDATA is removed first so that XDG_CONFIG_HOME decides where the data folder goes.
        qunsetenv("APPDATA");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.root.path()));
        // GetUserDataFolder appends the given name and creates that folder, as the next check
        // shows.
        QCOMPARE(GetUserDataFolder("Vidoria 1"), settings.root.path() + "/Vidoria 1");
        QVERIFY(QFileInfo(settings.dataFolder()).isDir());
        qunsetenv("XDG_CONFIG_HOME");
        const QByteArray oldHome = qgetenv("HOME");
        const QString home = settings.root.path() + "/home";
        // Only .config is made here; the named folder under it must come from GetUserDataFolder.
        QVERIFY(QDir().mkpath(home + "/.config"));
        qputenv("HOME", QFile::encodeName(home));
        QCOMPARE(GetUserDataFolder("Vidoria 1"), home + "/.config/Vidoria 1");
        QVERIFY(QFileInfo(home + "/.config/Vidoria 1").isDir());
        qputenv("HOME", oldHome);
    }

    // Number settings: the global each one is read into, and the default a
    // missing or unreadable value leaves there.
    void numberSettings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // "<none>": key absent
        QTest::addColumn<const int *>("global");
        QTest::addColumn<int>("expected");
        // Each row is tagged "key tag", e.g. "TargetVideoSize 0x3", and carries the address of the
        // global the key is read into.
        const auto row = [](const char *key, const int *global, const char *tag, const QString &value, int expected) {
            QTest::addRow("%s %s", key, tag) << QString::fromLatin1(key) << value << global << expected;
        };

        const char *size = "TargetVideoSize";
        row(size, &g_nTargetVideoSize, "missing", "<none>", 2);
        row(size, &g_nTargetVideoSize, "empty", "", 2);
        row(size, &g_nTargetVideoSize, "x", "x", 2);
        row(size, &g_nTargetVideoSize, "zz", "zz", 2);
        row(size, &g_nTargetVideoSize, "0", "0", 0);
        row(size, &g_nTargetVideoSize, "1", "1", 1);
        row(size, &g_nTargetVideoSize, "3", "3", 3);
        // Values are read as hex: "0x3" gives 3, while "a" (10) and "10" (16) fall outside the
        // accepted range and, like "-1", leave the default 2.
        row(size, &g_nTargetVideoSize, "0x3", "0x3", 3);
        // Rows run in order, so this row expecting 2 right after rows that set 3 shows each read
        // puts the default back rather than keeping the last value.
        row(size, &g_nTargetVideoSize, "a is 10", "a", 2);
        row(size, &g_nTargetVideoSize, "10 is 16", "10", 2);
        row(size, &g_nTargetVideoSize, "-1", "-1", 2);

        const char *autoPlay = "AutoPlayOnOpen";
        row(autoPlay, &g_bAutoPlayOnOpen, "missing", "<none>", 1);
        row(autoPlay, &g_bAutoPlayOnOpen, "0", "0", 0);
        // Only the leading digits count: "0abc" reads as 0, while "no", "X" and "x0" leave the
        // default 1.
        row(autoPlay, &g_bAutoPlayOnOpen, "0abc", "0abc", 0);
        row(autoPlay, &g_bAutoPlayOnOpen, "1", "1", 1);
        row(autoPlay, &g_bAutoPlayOnOpen, "no", "no", 1);
        row(autoPlay, &g_bAutoPlayOnOpen, "X", "X", 1);
        row(autoPlay, &g_bAutoPlayOnOpen, "empty", "", 1);
        row(autoPlay, &g_bAutoPlayOnOpen, "lower-case x", "x0", 1);

        const char *background = "DefaultBackgroundColor";
        row(background, &g_nDefaultBackgroundColor, "missing", "<none>", 0);
        // Colours are hex without a prefix, so "ff8000" is read as 0xff8000; unreadable text
        // leaves 0.
        row(background, &g_nDefaultBackgroundColor, "orange", "ff8000", 0xff8000);
        row(background, &g_nDefaultBackgroundColor, "white", "ffffff", 0xffffff);
        row(background, &g_nDefaultBackgroundColor, "garbage", "zz", 0);
    }
    void numberSettings()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(const int *, global);
        QFETCH(int, expected);
        // startWith reruns the whole start-up read, so each row sees a fresh parse of the file.
        startWith(key, value);
        QCOMPARE(*global, expected);
    }

    void readPathSetting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trailing slash") << "/home/u/Pictures/"
                                        << "/home/u/Pictures";
        QTest::newRow("plain") << "/home/u/Pictures"
                               << "/home/u/Pictures";
        QTest::newRow("root unchanged") << "/"
                                        << "/";
        // Exactly one trailing separator is dropped: "/a//" keeps one slash, and a lone "/" is
        // kept as the root.
        QTest::newRow("only one dropped") << "/a//"
                                          << "/a/";
        QTest::newRow("backslash dropped") << "/a\\"
                                           << "/a";
        QTest::newRow("x is a folder text") << "/xfolder"
                                            << "/xfolder";
        // A folder that is not a full path would be found from the working
        // folder, whatever it is then; it counts as not set.
        QTest::newRow("relative: home") << "xfolder" << QDir::homePath();
        // Empty and missing values fall back to the home folder just as a relative one does.
        QTest::newRow("empty: home") << "" << QDir::homePath();
        QTest::newRow("missing: home") << "<none>" << QDir::homePath();
    }
    void readPathSetting()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        IsolatedSettings settings;
        settings.writeGoodTools();
        MessageCatcher catcher;
        // Start-up runs before the key is written, so ReadPathSetting reads the file at call time.
        // It looks up the given name with "Path" appended.
        QVERIFY(ReadStartupSettings());
        if (value != "<none>")
            settings.write("PictureFilePath", value);
        QCOMPARE(ReadPathSetting("PictureFile"), expected);
    }

    void longPathNotCut()
    {
        IsolatedSettings settings;
        settings.writeGoodTools();
        MessageCatcher catcher;
        QVERIFY(ReadStartupSettings());
        // The path is 1 + 400 + 2 = 403 characters and must come back whole, so the reader does
        // not cut paths at any shorter length.
        const QString longPath = "/" + QString(400, 'a') + "/b";
        settings.write("DestinationFolderPath", longPath);
        QCOMPARE(ReadPathSetting("DestinationFolder"), longPath);
    }

    void setupStepWritesTheTools()
    {
        // A fresh account: not even the folder above the data folder exists.
        IsolatedSettings settings;
        const QString base = settings.root.path() + "/fresh/config";
        // QProcess children inherit this environment, so the set-up program and the driver both
        // use the same data folder.
        qputenv("APPDATA", QFile::encodeName(base));
        QProcess setup;
        setup.start(qEnvironmentVariable("VIDORIA_SETUP"), {});
        // Each child gets 30 s, and set-up must exit 0 before the driver is started.
        QVERIFY(setup.waitForFinished(30000));
        QCOMPARE(setup.exitCode(), 0);
        QProcess drive;
        drive.start(qEnvironmentVariable("VIDORIA_DRIVE"), {"startup"});
        QVERIFY(drive.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(drive.readAllStandardOutput()).trimmed(), QStringLiteral("startup: ok"));
        // The settings file lands at APPDATA/Vidoria 1/Vidoria1.ini, with both missing parent
        // levels made.
        QVERIFY(QFileInfo(base + "/Vidoria 1/Vidoria1.ini").isFile());
    }

    void settingsSavedWithAByteOrderMark_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR LF") << QByteArray("\r\n");
    }
    void settingsSavedWithAByteOrderMark()
    {
        // As an editor saves the file: a UTF-8 byte-order mark before the section line.
        QFETCH(QByteArray, lineEnd);
        IsolatedSettings settings;
        settings.writeGoodTools();
        settings.write("TargetVideoSize", "1");
        QFile file(settings.iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The mark goes before the section line and every LF becomes the row's line end, as an
        // editor would save the file.
        const QByteArray saved = "\xEF\xBB\xBF" + file.readAll().replace("\n", lineEnd);
        file.close();
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(saved);
        file.close();

        MessageCatcher catcher;
        QVERIFY(ReadStartupSettings());
        QVERIFY(catcher.shown.isEmpty());
        // The mark does not hide the section: the key under it is still read, and no box is shown.
        QCOMPARE(g_nTargetVideoSize, 1);

        // Writing keeps the mark and the one section, and is read back.
        settings.write("TargetVideoSize", "3");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        file.close();
        QVERIFY(written.startsWith("\xEF\xBB\xBF[Vidoria 1]" + lineEnd));
        QCOMPARE(written.count("[Vidoria 1]"), 1);
        // The key line is bounded by the file's own line end on both sides, so a write keeps a CR
        // LF file in CR LF.
        QCOMPARE(written.count(lineEnd + "TargetVideoSize=3" + lineEnd), 1);
        QVERIFY(ReadStartupSettings());
        QCOMPARE(g_nTargetVideoSize, 3);
    }

    void driverStartup_data()
    {
        QTest::addColumn<bool>("good");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("good") << true << QStringList{"startup: ok"};
        // The driver prints each box on one line, with its newlines shown as a literal \n, and it
        // exits with code 0 even when start-up stops the run.
        QTest::newRow("no settings") << false
                                     << QStringList{"message: Vidoria | Can't initialize the s1 path from:\\n\\n   "
                                                    "<ini>\\n\\nSorry, can't continue. | ok",
                                                    "startup: ended"};
    }
    void driverStartup()
    {
        QFETCH(bool, good);
        QFETCH(QStringList, expected);
        IsolatedSettings settings;
        if (good)
            settings.writeGoodTools();
        QProcess drive;
        drive.start(qEnvironmentVariable("VIDORIA_DRIVE"), {"startup"});
        QVERIFY(drive.waitForFinished(30000));
        QCOMPARE(drive.exitCode(), 0);
        const QString out = QString::fromUtf8(drive.readAllStandardOutput());
        // Empty lines are dropped before comparing, and "<ini>" is replaced by the real settings
        // path.
        QCOMPARE(out.split('\n', Qt::SkipEmptyParts), expected.replaceInStrings("<ini>", settings.iniPath()));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

// The build installed as a user or a package installs it: into a prefix of
// its own and staged under DESTDIR. The layout, the desktop's own checkers on
// the menu entry and the metainfo, the uninstall, and the installed program
// started on the real X server: first through the command a user types, then
// on its own.
#include "core/appsettings.h"
#include "core/toolsizes.h"
#include "platform/privateprofile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

const QString kBuild = QStringLiteral(VIDORIA_BUILD_DIR);
const QString kSource = QStringLiteral(VIDORIA_SOURCE_DIR);
const QString kAppId = QStringLiteral(VIDORIA_APP_ID);
// Long enough for the program's first start on a loaded machine.
constexpr int kStartTimeoutMs = 120000;

struct Run
{
    int code = -1;
    QString output; // both streams
};

Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(kStartTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.output = QStringLiteral("%1 did not finish").arg(program);
        return result;
    }
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

// Every file below folder, by its path relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The value of key in the [Desktop Entry] group.
QString desktopEntryValue(const QString &entry, const QString &key)
{
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(key), QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(readAll(entry))).captured(1);
}

// The program an entry's Exec key starts, read as a launcher reads it: the
// string's own escapes, then one quoted or plain word, then '%%' as '%'.
QString execProgram(const QString &exec)
{
    QString value;
    for (int i = 0; i < exec.size(); ++i)
        value += exec.at(i) == QLatin1Char('\\') && i + 1 < exec.size() ? exec.at(++i) : exec.at(i);
    QString program;
    if (value.startsWith(QLatin1Char('"'))) {
        for (int i = 1; i < value.size() && value.at(i) != QLatin1Char('"'); ++i)
            program += value.at(i) == QLatin1Char('\\') && i + 1 < value.size() ? value.at(++i) : value.at(i);
    } else {
        program = value.section(QLatin1Char(' '), 0, 0);
    }
    return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QProcessEnvironment withDestDir(const QString &destDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!destDir.isEmpty())
        environment.insert(QStringLiteral("DESTDIR"), destDir);
    return environment;
}

// The build's install rules, run as a user runs them, staged when destDir is given.
bool install(const QString &prefix, const QString &destDir = QString())
{
    const Run result =
        run(QStringLiteral("cmake"), {QStringLiteral("--install"), kBuild, QStringLiteral("--prefix"), prefix},
            withDestDir(destDir));
    if (result.code != 0)
        qWarning("%s", qPrintable(result.output));
    return result.code == 0;
}

bool uninstall(const QString &destDir)
{
    const Run result = run(QStringLiteral("cmake"),
                           {QStringLiteral("--build"), kBuild, QStringLiteral("--target"), QStringLiteral("uninstall")},
                           withDestDir(destDir));
    if (result.code != 0)
        qWarning("%s", qPrintable(result.output));
    return result.code == 0;
}

// The program started on the test's X server, with a settings folder and a
// PATH of its own.
QProcessEnvironment desktopEnvironment(const QString &appData, const QString &binFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("APPDATA"), appData);
    environment.insert(QStringLiteral("PATH"),
                       binFolder + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    return environment;
}

// A key of the settings file in the program's own folder under appData.
QString setting(const QString &appData, const char *key)
{
    return GetPrivateProfileString(kSettingsSection, QLatin1String(key), QStringLiteral("<none>"),
                                   QStringLiteral("%1/%2/%3").arg(appData, kDataFolderName, kSettingsFileName));
}

QString tool(const QString &program, const QStringList &arguments)
{
    return run(program, arguments).output.trimmed();
}

// The first window of the process that is mapped and titled "Vidoria"; empty
// when none came up in time or the process ended.
QString waitForWindow(QProcess &process)
{
    QDeadlineTimer deadline(kStartTimeoutMs);
    process.waitForStarted();
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        const QString found = tool(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--pid"), QString::number(process.processId()),
                                    QStringLiteral("--name"), QStringLiteral("^Vidoria$")});
        if (!found.isEmpty())
            return found.split(QLatin1Char('\n')).constFirst();
        QTest::qWait(200);
    }
    return QString();
}

QString windowProperty(const QString &window, const QString &property)
{
    return tool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, property});
}

// The files the process has mapped: its program, libraries, modules, fonts.
QStringList mappedFiles(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int path = line.indexOf('/');
        if (path < 0)
            continue;
        QString file = QString::fromLocal8Bit(line.mid(path));
        file.remove(QRegularExpression(QStringLiteral(" \\(deleted\\)$")));
        if (!files.contains(file))
            files.append(file);
    }
    return files;
}

// What the installed program mapped from outside its prefix and the system's
// folders: a file of the build tree or the source, or any other stray one.
// The system's are those a package manager owns, the kernel's memory objects,
// and the font cache.
QStringList foreignMappings(const QStringList &mapped, const QString &prefix)
{
    static const QRegularExpression system(
        QStringLiteral("^(/usr/|/lib|/etc/|/var/|/dev/|/proc/|/memfd:|/SYSV)|/\\.cache/fontconfig/"));
    QStringList foreign;
    for (const QString &file : mapped) {
        const bool own = file.startsWith(prefix + QLatin1Char('/'));
        const bool ofTheTree =
            file.startsWith(kBuild + QLatin1Char('/')) || file.startsWith(kSource + QLatin1Char('/'));
        if (ofTheTree || (!own && !system.match(file).hasMatch()))
            foreign.append(file);
    }
    return foreign;
}

void endProgram(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

    // The build's own records of the installs a user made (and CMake's
    // manifest of the last one), kept aside while the test installs and
    // uninstalls from the same build.
    QTemporaryDir keep;
    const QStringList records{QStringLiteral("install_manifest.txt"), QStringLiteral("install-records")};

private slots:
    void initTestCase()
    {
        QVERIFY(keep.isValid());
        for (const QString &record : records)
            if (QFileInfo::exists(kBuild + QLatin1Char('/') + record))
                QVERIFY(QDir().rename(kBuild + QLatin1Char('/') + record, keep.filePath(record)));
    }

    void cleanupTestCase()
    {
        for (const QString &record : records) {
            const QString path = kBuild + QLatin1Char('/') + record;
            if (QFileInfo(path).isDir())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
            if (QFileInfo::exists(keep.filePath(record)))
                QDir().rename(keep.filePath(record), path);
        }
    }

    void layoutAndUninstall_data()
    {
        QTest::addColumn<bool>("staged");
        QTest::addColumn<bool>("sharedFolder"); // share/applications there before, with a file of another program
        QTest::addColumn<QString>("folder");    // the prefix's own folder, or the stage's
        QTest::newRow("own prefix") << false << false << QStringLiteral("prefix");
        QTest::newRow("staged under DESTDIR") << true << false << QStringLiteral("stage");
        QTest::newRow("prefix with a shared folder") << false << true << QStringLiteral("prefix");
        // Signs the menu's launcher reads as its own: a space, a field code, a variable.
        QTest::newRow("prefix with spaces and signs") << false << false << QStringLiteral("my $apps 100%d");
    }
    void layoutAndUninstall()
    {
        QFETCH(bool, staged);
        QFETCH(bool, sharedFolder);
        QFETCH(QString, folder);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        // The folder the install writes under: the stage, or the prefix itself.
        const QString made = scratch.filePath(folder);
        const QString prefix = staged ? QStringLiteral("/usr") : made;
        const QString root = staged ? made + prefix : made;
        const QString other = root + QStringLiteral("/share/applications/other.desktop");
        if (sharedFolder) {
            QVERIFY(QDir().mkpath(QFileInfo(other).absolutePath()));
            QFile file(other);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(install(prefix, staged ? made : QString()));

        // Only the command is on the user's path; the program and its set-up
        // step are its helpers.
        QCOMPARE(QDir(root + QStringLiteral("/bin")).entryList(QDir::Files), QStringList{QStringLiteral("vidoria")});
        for (const QString &program : {QStringLiteral("bin/vidoria"), QStringLiteral("libexec/vidoria/vidoria"),
                                       QStringLiteral("libexec/vidoria/vidoria-setup")})
            QVERIFY2(QFileInfo(root + QLatin1Char('/') + program).isExecutable(), qPrintable(program));
        // The sound output, which the program loads from beside itself.
        QVERIFY(QFileInfo(root + QStringLiteral("/libexec/vidoria/libvidoria_sound.so")).isFile());

        // The menu entry starts the command by its path without the stage.
        const QString entry = root + QStringLiteral("/share/applications/%1.desktop").arg(kAppId);
        const Run entryCheck = run(QStringLiteral("desktop-file-validate"), {entry});
        QVERIFY2(entryCheck.code == 0 && entryCheck.output.isEmpty(), qPrintable(entryCheck.output));
        QCOMPARE(execProgram(desktopEntryValue(entry, QStringLiteral("Exec"))),
                 prefix + QStringLiteral("/bin/vidoria"));
        QCOMPARE(desktopEntryValue(entry, QStringLiteral("Icon")), kAppId);
        QCOMPARE(desktopEntryValue(entry, QStringLiteral("StartupWMClass")), QStringLiteral("Vidoria"));
        const QStringList categories = desktopEntryValue(entry, QStringLiteral("Categories")).split(QLatin1Char(';'));
        QVERIFY(categories.contains(QStringLiteral("AudioVideo")) && categories.contains(QStringLiteral("Video")));

        // The icon: the artwork itself, and the two sizes drawn from it.
        const QString icons = root + QStringLiteral("/share/icons/hicolor/");
        QCOMPARE(readAll(icons + QStringLiteral("scalable/apps/%1.svg").arg(kAppId)),
                 readAll(kSource + QStringLiteral("/resources/artwork/icon.svg")));
        for (int size : {48, 256}) {
            const QImage png(icons + QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(kAppId));
            QCOMPARE(png.size(), QSize(size, size));
            // The film frame's dark body fills the middle.
            QCOMPARE(qAlpha(png.pixel(size / 2, size / 2)), 255);
        }

        // The metainfo, checked offline, shows a picture of the guide.
        const QString metainfo = root + QStringLiteral("/share/metainfo/%1.metainfo.xml").arg(kAppId);
        const Run metainfoCheck =
            run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
        QVERIFY2(metainfoCheck.code == 0, qPrintable(metainfoCheck.output));
        const QString screenshot = QRegularExpression(QStringLiteral("<image>[^<]*/([^/<]+)</image>"))
                                       .match(QString::fromUtf8(readAll(metainfo)))
                                       .captured(1);
        QVERIFY(!screenshot.isEmpty());
        QVERIFY2(QFile::exists(kSource + QStringLiteral("/docs/user-guide/images/") + screenshot),
                 qPrintable(screenshot));

        // The whole guide with the documentation, and the manual page, read
        // by the manual's own formatter without a warning.
        const QString doc = root + QStringLiteral("/share/vidoria/user-guide");
        QCOMPARE(filesBelow(doc), filesBelow(kSource + QStringLiteral("/docs/user-guide")));
        const QString page = root + QStringLiteral("/share/man/man1/vidoria.1");
        const Run manual =
            run(QStringLiteral("groff"), {QStringLiteral("-man"), QStringLiteral("-ww"), QStringLiteral("-z"), page});
        QVERIFY2(manual.code == 0 && manual.output.isEmpty(), qPrintable(manual.output));
        const QString manualText = QString::fromUtf8(readAll(page));
        for (const QString &named : {QStringLiteral("Vidoria1.ini"), QStringLiteral("vidoria\\-setup"),
                                     QStringLiteral("convert"), QStringLiteral("ffmpeg"), QStringLiteral("ffplay")})
            QVERIFY2(manualText.contains(named), qPrintable(named));

        // Uninstall takes back every file and the folders it made, and
        // nothing that was there before. The stage itself is the packager's.
        QVERIFY(uninstall(staged ? made : QString()));
        if (staged) {
            QCOMPARE(QDir(made).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        } else if (sharedFolder) {
            QCOMPARE(filesBelow(made), QStringList{QStringLiteral("share/applications/other.desktop")});
            QCOMPARE(QDir(made).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("share")});
            QCOMPARE(QDir(made + QStringLiteral("/share")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("applications")});
        } else {
            QVERIFY2(!QFileInfo::exists(made), qPrintable(filesBelow(made).join(QLatin1Char(' '))));
        }
    }

    // A package staged from the same build as the user's own install: each
    // is taken back with its own DESTDIR, in either order.
    void stagedAndRealInstallsBothUninstall_data()
    {
        QTest::addColumn<bool>("stagedFirst");
        QTest::newRow("staged after the real install") << false;
        QTest::newRow("real install after the staged one") << true;
    }
    void stagedAndRealInstallsBothUninstall()
    {
        QFETCH(bool, stagedFirst);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString prefix = scratch.filePath(QStringLiteral("prefix"));
        const QString stage = scratch.filePath(QStringLiteral("stage"));
        QVERIFY(QDir().mkpath(stage));
        if (stagedFirst) {
            QVERIFY(install(QStringLiteral("/usr"), stage));
            QVERIFY(install(prefix));
        } else {
            QVERIFY(install(prefix));
            QVERIFY(install(QStringLiteral("/usr"), stage));
        }
        QVERIFY(QFileInfo(prefix + QStringLiteral("/bin/vidoria")).isExecutable());
        QVERIFY(QFileInfo(stage + QStringLiteral("/usr/bin/vidoria")).isExecutable());
        // The one installed first is taken back first: its record must have
        // outlived the other install.
        for (const QString &destDir : stagedFirst ? QStringList{stage, QString()} : QStringList{QString(), stage})
            QVERIFY2(uninstall(destDir), qPrintable(destDir));
        QVERIFY2(!QFileInfo::exists(prefix), qPrintable(filesBelow(prefix).join(QLatin1Char(' '))));
        QCOMPARE(QDir(stage).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // Nothing is left to take back.
        QVERIFY(!uninstall(QString()));
        QVERIFY(!uninstall(stage));
    }

    // The command runs the set-up step on a first start, and again when a
    // tool has gone since, then the program, whose window is the one the menu
    // entry names, which maps its sound output from its own folder and
    // nothing of the build, and whose help menu opens the installed guide.
    void firstStartThroughTheCommand_data()
    {
        QTest::addColumn<QString>("player"); // S3 before the start; empty: no settings file
        QTest::newRow("first start") << QString();
        QTest::newRow("a tool path that names no file any more") << QStringLiteral("/nonexistent/ffplay");
    }
    void firstStartThroughTheCommand()
    {
        QFETCH(QString, player);
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("No DISPLAY: the installed program is started on a real X server");
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString prefix = scratch.filePath(QStringLiteral("prefix"));
        QVERIFY(install(prefix));
        const QString appData = scratch.filePath(QStringLiteral("appdata"));
        QVERIFY(QDir().mkpath(appData));
        if (!player.isEmpty()) {
            const QString ini = QStringLiteral("%1/%2/%3").arg(appData, kDataFolderName, kSettingsFileName);
            QVERIFY(QDir().mkpath(QFileInfo(ini).absolutePath()));
            QVERIFY(WritePrivateProfileString(kSettingsSection, QStringLiteral("S1"),
                                              QStringLiteral(VIDORIA_IMAGE_TOOL_PATH), ini));
            QVERIFY(WritePrivateProfileString(kSettingsSection, QStringLiteral("S2"),
                                              QStringLiteral(VIDORIA_ENCODER_PATH), ini));
            QVERIFY(WritePrivateProfileString(kSettingsSection, QStringLiteral("S3"), player, ini));
        }
        // Stands in for the desktop's opener (the browser), writing down the
        // address it was given; the program finds it on PATH as it finds the
        // real one.
        const QString bin = scratch.filePath(QStringLiteral("bin"));
        const QString opened = scratch.filePath(QStringLiteral("opened.txt"));
        QVERIFY(QDir().mkpath(bin));
        QFile opener(bin + QStringLiteral("/xdg-open"));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"%1.part\" && mv \"%1.part\" \"%1\"\n")
                         .arg(opened)
                         .toUtf8());
        opener.close();
        opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);

        QProcess program;
        program.setProcessEnvironment(desktopEnvironment(appData, bin));
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(prefix + QStringLiteral("/bin/vidoria"), {});
        const QString window = waitForWindow(program);
        QVERIFY2(!window.isEmpty(), "the main window did not come up");

        QVERIFY2(!windowProperty(window, QStringLiteral("_NET_WM_WINDOW_TYPE")).contains(QStringLiteral("DIALOG")),
                 "a message came up instead of the main window");
        QCOMPARE(setting(appData, "S1"), QStringLiteral(VIDORIA_IMAGE_TOOL_PATH));
        QCOMPARE(setting(appData, "S2"), QStringLiteral(VIDORIA_ENCODER_PATH));
        QCOMPARE(setting(appData, "S3"), QStringLiteral(VIDORIA_PLAYER_PATH));

        // The audio library has started with the window: its sound output is
        // the installed one.
        const QString module = prefix + QStringLiteral("/libexec/vidoria/libvidoria_sound.so");
        QTRY_VERIFY_WITH_TIMEOUT(mappedFiles(program.processId()).contains(module), 30000);
        const QStringList foreign = foreignMappings(mappedFiles(program.processId()), prefix);
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QLatin1Char(' '))));

        // The class the desktop matches against the entry's StartupWMClass.
        const QString entry = prefix + QStringLiteral("/share/applications/%1.desktop").arg(kAppId);
        const QString wmClass = windowProperty(window, QStringLiteral("WM_CLASS"));
        QVERIFY2(wmClass.endsWith(
                     QStringLiteral(", \"%1\"").arg(desktopEntryValue(entry, QStringLiteral("StartupWMClass")))),
                 qPrintable(wmClass));

        // The help button (bottom right of the window) by a real click, then
        // the User Guide item by its key.
        QTest::qWait(500);
        const QString geometry =
            tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
        auto field = [&geometry](const char *name) {
            return QRegularExpression(QStringLiteral("%1=(\\d+)").arg(QLatin1String(name)))
                .match(geometry)
                .captured(1)
                .toInt();
        };
        const int x = field("X") + field("WIDTH") - 32;
        const int y = field("Y") + field("HEIGHT") - 24;
        QCOMPARE(run(QStringLiteral("xdotool"),
                     {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(x), QString::number(y),
                      QStringLiteral("click"), QStringLiteral("1")})
                     .code,
                 0);
        QTest::qWait(500);
        QCOMPARE(run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("u")}).code, 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(opened), 30000);
        const QString guide = prefix + QStringLiteral("/share/vidoria/user-guide/index.html");
        QCOMPARE(QUrl(QString::fromUtf8(readAll(opened))), QUrl::fromLocalFile(guide));
        QVERIFY(QFile::exists(guide));
        endProgram(program);
    }

    // An installed copy whose sound output module is missing (a package cut
    // short) says its audio cannot start, and loads no module from anywhere
    // else: a build tree, or a folder anyone can write into, is no part of it.
    void missingModuleIsLookedForBesideTheProgramOnly()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("No DISPLAY: the installed program is started on a real X server");
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString prefix = scratch.filePath(QStringLiteral("prefix"));
        QVERIFY(install(prefix));
        QVERIFY(QFile::remove(prefix + QStringLiteral("/libexec/vidoria/libvidoria_sound.so")));
        const QString appData = scratch.filePath(QStringLiteral("appdata"));
        QVERIFY(QDir().mkpath(appData));
        const QProcessEnvironment environment = desktopEnvironment(appData, scratch.filePath(QStringLiteral("bin")));
        QCOMPARE(run(prefix + QStringLiteral("/libexec/vidoria/vidoria-setup"), {}, environment).code, 0);

        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(prefix + QStringLiteral("/libexec/vidoria/vidoria"), {});
        const QString window = waitForWindow(program);
        QVERIFY2(!window.isEmpty(), "no window came up");
        const QStringList mapped = mappedFiles(program.processId());
        QVERIFY(!mapped.isEmpty());
        const QStringList foreign = foreignMappings(mapped, prefix);
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QLatin1Char(' '))));
        QVERIFY2(windowProperty(window, QStringLiteral("_NET_WM_WINDOW_TYPE")).contains(QStringLiteral("DIALOG")),
                 "the main window came up without its sound output");
        endProgram(program);
    }

    // Started on its own, the program writes no tool path and says which is
    // missing, as it always has.
    void programAloneShowsItsMessage()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("No DISPLAY: the installed program is started on a real X server");
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString prefix = scratch.filePath(QStringLiteral("prefix"));
        QVERIFY(install(prefix));
        const QString appData = scratch.filePath(QStringLiteral("appdata"));
        QVERIFY(QDir().mkpath(appData));

        QProcess program;
        program.setProcessEnvironment(desktopEnvironment(appData, scratch.filePath(QStringLiteral("bin"))));
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(prefix + QStringLiteral("/libexec/vidoria/vidoria"), {});
        const QString window = waitForWindow(program);
        QVERIFY2(!window.isEmpty(), "no message came up");
        QVERIFY2(windowProperty(window, QStringLiteral("_NET_WM_WINDOW_TYPE")).contains(QStringLiteral("DIALOG")),
                 "the window is not the message box");
        QCOMPARE(setting(appData, "S1"), QStringLiteral("<none>"));

        // OK, by its key, ends the program.
        QCOMPARE(run(QStringLiteral("xdotool"),
                     {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window, QStringLiteral("key"),
                      QStringLiteral("Return")})
                     .code,
                 0);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(setting(appData, "S1"), QStringLiteral("<none>"));
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"

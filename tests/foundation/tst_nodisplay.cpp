// The program started where no display answers: one line that says so, and
// status 1, instead of the window system's abort.
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A display number no X server here listens on.
QString unusedDisplay()
{
    for (int n = 4711;; ++n) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            return QStringLiteral(":%1").arg(n);
    }
}

} // namespace

class TestNoDisplay : public QObject
{
    Q_OBJECT

private slots:
    void endsWithOneLine_data()
    {
        QTest::addColumn<QString>("display");  // empty: not set
        QTest::addColumn<QString>("platform"); // empty: the window system's own choice
        QTest::addColumn<QString>("line");
        // With the settings of an earlier run, whose start-up runs begin
        // before the display is looked for.
        QTest::addColumn<bool>("settled");
        const QString unset = QStringLiteral("Vidoria: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set");
        QTest::newRow("no display set") << QString() << QString() << unset << false;
        QTest::newRow("no display set, settings there") << QString() << QString() << unset << true;
        const QString none = unusedDisplay();
        QTest::newRow("display with no server")
            << none << QString() << QStringLiteral("Vidoria: no display found at DISPLAY=") + none << false;
        QTest::newRow("X asked for by name")
            << none << QStringLiteral("xcb")
            << QStringLiteral("Vidoria: no display found at DISPLAY=") + none + QStringLiteral(" (QT_QPA_PLATFORM=xcb)")
            << false;
    }
    void endsWithOneLine()
    {
        QFETCH(QString, display);
        QFETCH(QString, platform);
        QFETCH(QString, line);
        QFETCH(bool, settled);
        IsolatedSettings settings;
        if (settled)
            settings.writeGoodTools();
        const QString appData = settings.root.path();
        const QStringList settingsFiles = QDir(appData).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QTemporaryDir temp;
        QTemporaryDir runtime;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            environment.remove(QLatin1String(variable));
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        environment.insert(QStringLiteral("APPDATA"), appData);
        environment.insert(QStringLiteral("TMPDIR"), temp.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());

        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(qEnvironmentVariable("VIDORIA_PROGRAM"), QStringList());
        QVERIFY(program.waitForFinished(60000));
        const QByteArray errors = program.readAllStandardError();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(QString::fromLocal8Bit(errors), line + QLatin1Char('\n'));
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
        // Nothing is left of the start: no settings folder was made, and no
        // working file or instance record stays.
        QCOMPARE(QDir(appData).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), settingsFiles);
        QVERIFY(QDir(temp.path()).isEmpty());
        QCOMPARE(QDir(runtime.filePath(QStringLiteral("vidoria-instances"))).entryList(QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"

// The program started where no display answers: one line that says so, and
// status 1, instead of the window system's abort.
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
        QTest::newRow("no display set") << QString() << QString()
                                        << QStringLiteral("Vidoria: no display found: neither DISPLAY nor "
                                                          "WAYLAND_DISPLAY is set");
        const QString none = unusedDisplay();
        QTest::newRow("display with no server")
            << none << QString() << QStringLiteral("Vidoria: no display found at DISPLAY=") + none;
        QTest::newRow("X asked for by name") << none << QStringLiteral("xcb")
                                             << QStringLiteral("Vidoria: no display found at DISPLAY=") + none
                + QStringLiteral(" (QT_QPA_PLATFORM=xcb)");
    }
    void endsWithOneLine()
    {
        QFETCH(QString, display);
        QFETCH(QString, platform);
        QFETCH(QString, line);
        QTemporaryDir appData;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            environment.remove(QLatin1String(variable));
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        environment.insert(QStringLiteral("APPDATA"), appData.path());

        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(qEnvironmentVariable("VIDORIA_PROGRAM"), QStringList());
        QVERIFY(program.waitForFinished(60000));
        const QByteArray errors = program.readAllStandardError();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(QString::fromLocal8Bit(errors), line + QLatin1Char('\n'));
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
        // Nothing was started: no settings folder was made.
        QVERIFY(QDir(appData.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"

// The program started where the session sets no XDG_RUNTIME_DIR (a root
// shell, a service): its record of working files goes into a folder of the
// user's own in the temp folder, and its terminal hears nothing about the
// missing variable.
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

class TestRuntimeFolder : public QObject
{
    Q_OBJECT

private slots:
    void startWithoutTheVariableIsQuiet()
    {
        IsolatedSettings settings;
        settings.writeGoodTools();
        settings.write(QStringLiteral("AutoPlayOnOpen"), QStringLiteral("0"));
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString sessionRuntime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
        // The sound server stays the session's.
        if (!sessionRuntime.isEmpty() && !environment.contains(QStringLiteral("PULSE_SERVER")))
            environment.insert(QStringLiteral("PULSE_SERVER"),
                               QStringLiteral("unix:") + sessionRuntime + QStringLiteral("/pulse/native"));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("TMPDIR"), temp.path());

        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(qEnvironmentVariable("VIDORIA_PROGRAM"), {});
        QVERIFY(program.waitForStarted());
        const passwd *user = ::getpwuid(::geteuid());
        QVERIFY(user);
        const QString runtime = temp.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(user->pw_name));
        const QDir records(runtime + QStringLiteral("/vidoria-instances"));
        // Its record is there once it has swept the earlier runs' and started its own.
        QTRY_VERIFY_WITH_TIMEOUT(!records.entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty(), 60000);
        QVERIFY(program.state() == QProcess::Running);
        program.terminate();
        QVERIFY(program.waitForFinished(30000));
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(!said.contains(QStringLiteral("XDG_RUNTIME_DIR")), qPrintable(said));
        // The user's alone.
        for (const QString &folder : {runtime, records.path()}) {
            struct stat st = {};
            QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
            QVERIFY(S_ISDIR(st.st_mode));
            QCOMPARE(st.st_mode & 0777, mode_t(0700));
        }
    }
};

QTEST_GUILESS_MAIN(TestRuntimeFolder)
#include "tst_runtimefolder.moc"

// The program itself, started as a user starts it: the image tool's start-up
// runs begin before the display is reached and must come through the
// toolkit's and the program's own start intact, and what they make must go
// when the program ends.
#include "tests/support/testsupport.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

class TestProgramStart : public QObject
{
    Q_OBJECT

private slots:
    void reachesItsWindowWithItsCanvases()
    {
        IsolatedSettings settings;
        settings.writeGoodTools();
        settings.write(QStringLiteral("AutoPlayOnOpen"), QStringLiteral("0"));
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temp.path());
        environment.insert(QStringLiteral("VIDORIA_MARK_STARTUP"), QStringLiteral("1"));

        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(qEnvironmentVariable("VIDORIA_PROGRAM"), {});
        QVERIFY(program.waitForStarted());
        // A start that failed waits on its message: it is not left running.
        const auto ender = qScopeGuard([&program] {
            program.kill();
            program.waitForFinished();
        });
        // Ready once the window is up and the font list is read; a canvas that
        // failed would have ended the start with a message instead.
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += program.readAllStandardError()).contains("startup-mark: ready\n"), 60000);
        QVERIFY2(program.state() == QProcess::Running, said.constData());

        // One black canvas per video size: 16:9 at 720, 480, 360 and 240 lines.
        const QDir folder(temp.path());
        const QSize sizes[] = {{1280, 720}, {854, 480}, {640, 360}, {426, 240}};
        for (int i = 0; i < 4; ++i) {
            const QStringList found = folder.entryList({QStringLiteral("VD_Blank_%1_*.bmp").arg(i)}, QDir::Files);
            QCOMPARE(found.size(), 1);
            const QImage canvas(folder.filePath(found.first()));
            QCOMPARE(canvas.size(), sizes[i]);
            QCOMPARE(canvas.pixel(0, 0), qRgb(0, 0, 0));
            QCOMPARE(canvas.pixel(canvas.width() - 1, canvas.height() - 1), qRgb(0, 0, 0));
        }

        program.terminate();
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(folder.entryList({QStringLiteral("VD_Blank_*")}, QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"

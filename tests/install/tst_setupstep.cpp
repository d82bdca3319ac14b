// The set-up step asked a question: it answers it and writes nothing, and an
// argument it does not know is refused with how to use it.
#include "core/appsettings.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestSetupStep : public QObject
{
    Q_OBJECT

private slots:
    void argumentsWriteNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said"); // on the error stream; empty: on the output
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << QString();
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << QString();
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--force")} << 2
                                        << QStringLiteral("vidoria-setup: unknown argument '--force'");
        QTest::newRow("help with an unknown option")
            << QStringList{QStringLiteral("--help"), QStringLiteral("--verbose")} << 2
            << QStringLiteral("vidoria-setup: unknown argument '--verbose'");
        QTest::newRow("a word") << QStringList{QStringLiteral("now")} << 2
                                << QStringLiteral("vidoria-setup: unknown argument 'now'");
    }
    void argumentsWriteNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, said);
        QTemporaryDir appData;
        QVERIFY(appData.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("APPDATA"), appData.path());
        QProcess setup;
        setup.setProcessEnvironment(environment);
        setup.start(qEnvironmentVariable("VIDORIA_SETUP"), arguments);
        QVERIFY(setup.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(setup.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(setup.readAllStandardError());
        QCOMPARE(setup.exitStatus(), QProcess::NormalExit);
        QCOMPARE(setup.exitCode(), code);
        // How to use it: on the output when asked, after the refusal when not.
        const QString usage = said.isEmpty() ? out : err;
        QVERIFY2(usage.contains(QStringLiteral("Usage: vidoria-setup")), qPrintable(out + err));
        QVERIFY2(usage.contains(kSettingsFileName), qPrintable(usage));
        if (!said.isEmpty())
            QVERIFY2(err.startsWith(said + QLatin1Char('\n')), qPrintable(err));
        // Not even the settings folder is made.
        QCOMPARE(QDir(appData.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestSetupStep)
#include "tst_setupstep.moc"

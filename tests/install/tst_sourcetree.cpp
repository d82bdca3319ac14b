// What a user runs from the source tree before anything is installed:
// ./run on a machine without a display, and the format check in a tree
// exported without its git history.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kSource = QStringLiteral(VIDORIA_SOURCE_DIR);

bool writeFile(const QString &path, const QByteArray &text, bool executable = false)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    file.close();
    return !executable || file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

bool copyFrom(const QString &relative, const QString &tree)
{
    QFile source(kSource + QLatin1Char('/') + relative);
    return source.open(QIODevice::ReadOnly)
        && writeFile(tree + QLatin1Char('/') + relative, source.readAll(),
                     source.permissions() & QFileDevice::ExeOwner);
}

struct Ran
{
    int code = -1;
    QString output; // both streams
};

Ran runIn(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Ran ran;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return ran;
    }
    ran.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    ran.output = QString::fromLocal8Bit(process.readAll());
    return ran;
}

} // namespace

class TestSourceTree : public QObject
{
    Q_OBJECT

private slots:
    // Without a display ./run says so before it builds. The package step and
    // the build are stand-ins that only write down that they ran: the real
    // ones would install packages and build for minutes.
    void runWithoutADisplaySaysSoBeforeTheBuild_data()
    {
        QTest::addColumn<QString>("display"); // empty: none set
        QTest::addColumn<bool>("packagesStep");
        QTest::addColumn<QString>("said");
        QTest::newRow("no display set") << QString() << false
                                        << QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
        // No X server answers there: xdpyinfo, which the packages bring, finds none.
        QTest::newRow("a display that does not answer")
            << QStringLiteral(":987") << true << QStringLiteral("DISPLAY=:987 does not answer");
    }
    void runWithoutADisplaySaysSoBeforeTheBuild()
    {
        QFETCH(QString, display);
        QFETCH(bool, packagesStep);
        QFETCH(QString, said);
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        QVERIFY(copyFrom(QStringLiteral("run"), tree.path()));
        for (const QString &step : {QStringLiteral("install-deps"), QStringLiteral("build")})
            QVERIFY(writeFile(tree.filePath(QStringLiteral("scripts/") + step),
                              QStringLiteral("#!/bin/sh\ntouch \"$(dirname \"$0\")/../%1.ran\"\n").arg(step).toUtf8(),
                              true));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (display.isEmpty())
            environment.remove(QStringLiteral("DISPLAY"));
        else
            environment.insert(QStringLiteral("DISPLAY"), display);
        const Ran ran = runIn(tree.filePath(QStringLiteral("run")), {}, environment);
        QCOMPARE(ran.code, 1);
        QVERIFY2(ran.output.contains(QStringLiteral("No desktop display found (%1).").arg(said)),
                 qPrintable(ran.output));
        QVERIFY2(ran.output.contains(QStringLiteral("./run --virtual")), qPrintable(ran.output));
        QCOMPARE(QFile::exists(tree.filePath(QStringLiteral("install-deps.ran"))), packagesStep);
        QVERIFY(!QFile::exists(tree.filePath(QStringLiteral("build.ran"))));
    }

    // The format check in a tree with no .git: the C++ files on disk, but
    // not those of a build folder in it (generated code) or of hidden ones.
    void formatCheckWithoutGit_data()
    {
        QTest::addColumn<QByteArray>("sourceText");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("named");
        QTest::newRow("formatted") << QByteArray("int y;\n") << 0 << QString();
        QTest::newRow("not formatted") << QByteArray("int  y ;\n") << 1 << QStringLiteral("core/second.cpp");
    }
    void formatCheckWithoutGit()
    {
        QFETCH(QByteArray, sourceText);
        QFETCH(int, code);
        QFETCH(QString, named);
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        QVERIFY(copyFrom(QStringLiteral("scripts/check-format"), tree.path()));
        QVERIFY(copyFrom(QStringLiteral(".clang-format"), tree.path()));
        QVERIFY(writeFile(tree.filePath(QStringLiteral("core/first.h")), "#pragma once\n\nint x();\n"));
        QVERIFY(writeFile(tree.filePath(QStringLiteral("core/second.cpp")), sourceText));
        QVERIFY(writeFile(tree.filePath(QStringLiteral("build/CMakeCache.txt")), ""));
        QVERIFY(writeFile(tree.filePath(QStringLiteral("build/moc_first.cpp")), "int  generated ;\n"));
        QVERIFY(writeFile(tree.filePath(QStringLiteral(".cache/kept.cpp")), "int  cached ;\n"));
        const Ran ran =
            runIn(tree.filePath(QStringLiteral("scripts/check-format")), {}, QProcessEnvironment::systemEnvironment());
        QVERIFY2(ran.code == code, qPrintable(ran.output));
        QStringList listed;
        for (const QString &line : ran.output.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("  ")))
                listed.append(line.trimmed());
        QCOMPARE(listed, named.isEmpty() ? QStringList() : QStringList{named});
    }
};

QTEST_GUILESS_MAIN(TestSourceTree)
#include "tst_sourcetree.moc"

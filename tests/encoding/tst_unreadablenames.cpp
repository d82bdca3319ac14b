// File names are bytes here. A picture or song whose name is not UTF-8 text
// reaches the program's text with U+FFFD in its place and so names no file:
// it is refused for its name, never blamed on its content or the temp folder.
#include "tests/encoding/encodingfixtures.h"
#include "tests/support/testsupport.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The name as printf's %b reads it back: every byte outside plain ASCII as an
// octal escape, so the argument itself stays text.
QByteArray printfEscaped(const QByteArray &bytes)
{
    QByteArray out;
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7f && b != '\\')
            out += c;
        else
            out += "\\0" + QByteArray::number(b, 8).rightJustified(3, '0');
    }
    return out;
}

// Runs the driver with the argument RAW replaced by raw, byte for byte: a
// QProcess argument is text and could not carry it. A shell hands it over.
QByteArray driveWith(const QStringList &arguments, const QByteArray &raw, const QString &tempFolder)
{
    static const char script[] = "raw=$(printf '%b' \"$1\"); shift\n"
                                 "for a; do shift; if [ \"$a\" = RAW ]; then set -- \"$@\" \"$raw\"; "
                                 "else set -- \"$@\" \"$a\"; fi; done\n"
                                 "exec \"$@\"";
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), tempFolder);
    shell.setProcessEnvironment(environment);
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"), QString::fromLatin1(script), QStringLiteral("sh"),
                            QString::fromLatin1(printfEscaped(raw)), qEnvironmentVariable("VIDORIA_DRIVE")}
                    + arguments);
    if (!shell.waitForFinished(180000))
        shell.kill();
    return shell.readAll();
}

// What a folder holds, by the bytes of each name: no text can list a folder
// whose own name is not UTF-8.
QList<QByteArray> namesIn(const QByteArray &folder)
{
    QList<QByteArray> names;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return {QByteArrayLiteral("(not a folder)")};
    while (const dirent *entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.append(QByteArray(entry->d_name));
    ::closedir(dir);
    return names;
}

} // namespace

class TestUnreadableNames : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString picture;
    QString song;

private slots:
    void initTestCase()
    {
        picture = MakeSourcePicture(dir.path(), "still.jpg", 640, 480);
        song = MakeAudio(dir.path(), "song.mp3", 2.0);
        QVERIFY(!picture.isEmpty() && !song.isEmpty());
    }

    void refusedForTheName_data()
    {
        QTest::addColumn<QString>("kind");    // "picture" or "song": the file that gets the odd name
        QTest::addColumn<QByteArray>("name"); // the file's name, as bytes
        QTest::addColumn<bool>("refused");
        // Such a picture was refused as "a bad source image file" or "an
        // invalid Temp directory".
        QTest::newRow("picture, byte 0xff") << "picture" << QByteArray("still\xff.jpg") << true;
        QTest::newRow("picture, Latin-1 name") << "picture" << QByteArray("Sch\xf6n.jpg") << true;
        // Such a song reached the encoder by a name that is no file.
        QTest::newRow("song, byte 0xff") << "song" << QByteArray("song\xff.mp3") << true;
        // U+FFFD written in UTF-8 is a name like any other.
        QTest::newRow("picture, U+FFFD itself") << "picture" << QByteArray("still\xef\xbf\xbd.jpg") << false;
        QTest::newRow("song, U+FFFD itself") << "song" << QByteArray("song\xef\xbf\xbd.mp3") << false;
    }
    void refusedForTheName()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, name);
        QFETCH(bool, refused);
        const bool isPicture = kind == QLatin1String("picture");
        QTemporaryDir own;
        QTemporaryDir temp;
        const QByteArray raw = QFile::encodeName(own.path()) + '/' + name;
        QVERIFY(QFile::copy(isPicture ? picture : song, own.filePath("plain")));
        QCOMPARE(std::rename(QFile::encodeName(own.filePath("plain")).constData(), raw.constData()), 0);
        // The temporary folder cannot see a name it cannot read, so cannot remove it.
        const auto remove = qScopeGuard([&raw] { std::remove(raw.constData()); });
        const QString output = own.filePath("video.webm");

        // A song by such a name names no file, so make's request check would
        // refuse it as missing before the job saw it: the job is given it directly.
        const QByteArray printed = isPicture ? driveWith({"make", "RAW", song, "3", output}, raw, temp.path())
                                             : driveWith({"encode", picture, "RAW", "3", output}, raw, temp.path());
        const QList<QByteArray> lines = printed.split('\n');
        if (refused) {
            QVERIFY2(printed.contains("The name of this file is not valid UTF-8 text"), printed.constData());
            QVERIFY2(!printed.contains("Possibly a bad source"), printed.constData());
            QVERIFY2(lines.contains(isPicture ? "picture: none" : "result: failed"), printed.constData());
            QVERIFY(!QFile::exists(output));
        } else {
            QVERIFY2(!printed.contains("UTF-8"), printed.constData());
            QVERIFY2(lines.contains("result: done"), printed.constData());
            QVERIFY(QFile(output).size() > 0);
        }
        QVERIFY(QFile::exists(QFile::decodeName(raw)) == !refused); // refused names cannot even be asked about
        FILE *kept = std::fopen(raw.constData(), "rb");             // the file itself is left as it was
        QVERIFY(kept);
        std::fclose(kept);
    }

    void outputRefusedForTheName_data()
    {
        QTest::addColumn<QByteArray>("folder"); // made in a folder of the test's own; empty for none
        QTest::addColumn<QByteArray>("name");   // the video's name in it, as bytes
        QTest::addColumn<bool>("existing");     // a file of that name stands there
        QTest::addColumn<bool>("refused");
        // Said not to exist, though it does.
        QTest::newRow("folder, Latin-1 name")
            << QByteArray("Vid\xe9os") << QByteArray("MyVidoreel.webm") << false << true;
        // The video was written as "caf\uFFFD.webm", another name than asked for.
        QTest::newRow("video, Latin-1 name") << QByteArray() << QByteArray("caf\xe9.webm") << false << true;
        QTest::newRow("video, byte 0xff") << QByteArray() << QByteArray("clip\xff.mpg") << false << true;
        // A file already named so is the one the user replaces.
        QTest::newRow("existing video named with U+FFFD itself")
            << QByteArray() << QByteArray("caf\xef\xbf\xbd.webm") << true << false;
    }
    void outputRefusedForTheName()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, name);
        QFETCH(bool, existing);
        QFETCH(bool, refused);
        QTemporaryDir own;
        QTemporaryDir temp;
        QByteArray where = QFile::encodeName(own.path());
        if (!folder.isEmpty()) {
            where += '/' + folder;
            QCOMPARE(::mkdir(where.constData(), 0700), 0);
        }
        const QByteArray raw = where + '/' + name;
        if (existing) {
            FILE *older = std::fopen(raw.constData(), "wb");
            QVERIFY(older);
            std::fputs("an older video", older);
            std::fclose(older);
        }
        // The temporary folder cannot see a name it cannot read, so cannot remove it.
        const auto remove = qScopeGuard([&] {
            std::remove(raw.constData());
            if (!folder.isEmpty())
                ::rmdir(where.constData());
        });

        const QByteArray printed = driveWith({"make", "", song, "3", "RAW"}, raw, temp.path());
        const QList<QByteArray> lines = printed.split('\n');
        QCOMPARE(lines.contains("result: refused"), refused);
        QCOMPARE(printed.contains("The Save As file path is not valid UTF-8 text"), refused);
        QVERIFY2(!printed.contains("directory does not exist"), printed.constData());
        if (refused) {
            // The message names the path as the program reads it.
            QVERIFY2(printed.contains(QFile::decodeName(raw).toUtf8()), printed.constData());
            QVERIFY2(!printed.contains("progress:"), printed.constData());
        } else {
            QVERIFY2(lines.contains("result: done"), printed.constData());
        }
        QCOMPARE(namesIn(where), existing ? QList<QByteArray>{name} : QList<QByteArray>());
    }
};

QTEST_GUILESS_MAIN(TestUnreadableNames)
#include "tst_unreadablenames.moc"

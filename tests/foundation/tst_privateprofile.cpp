/*
 * Checks reading and writing of keys in sections of a settings file: lookup that ignores case,
 * trimming and quote removal on read, and writes that keep every other line, the file's line
 * endings and its byte-order mark. Rejected keys and values leave the file byte for byte as it
 * was, and a group of values is written all together or not at all. The last test starts many
 * program instances in batches while a thread keeps cutting and rewriting the settings file. Each
 * start must finish and print its startup verdict.
 */
#include "platform/privateprofile.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// All slots share one settings.ini in one temporary folder; init deletes it before each slot so
// that no row sees another row's file.
class TestPrivateProfile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("settings.ini")); }
    void writeFile(const QByteArray &bytes)
    {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Gives an empty array when the file cannot be opened, so a missing file and an empty one look
    // alike.
    QByteArray readFile()
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init() { QFile::remove(path()); }

    // Each row holds a whole file, the key to ask for under "Vidoria 1" and the expected value,
    // where "default" means not found. Names match regardless of case, blanks around key and value
    // are dropped, one pair of outer quotes is removed, lone CRs end lines like LF, the first of
    // two equal keys wins, a binary file yields the default, and a 100000-byte line does not hide
    // the key after it.
    void read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QByteArray base = "[Vidoria 1]\nS1=/usr/bin/convert\n";
        QTest::newRow("plain") << base << "S1"
                               << "/usr/bin/convert";
        QTest::newRow("key case") << base << "s1"
                                  << "/usr/bin/convert";
        QTest::newRow("section case") << QByteArray("[VIDORIA 1]\nS1=a\n") << "S1"
                                      << "a";
        QTest::newRow("blanks dropped") << QByteArray("[Vidoria 1]\n  S1 \t=  a b  \n") << "S1"
                                        << "a b";
        QTest::newRow("quotes removed") << QByteArray("[Vidoria 1]\nS1=\"a b\"\n") << "S1"
                                        << "a b";
        QTest::newRow("one pair only") << QByteArray("[Vidoria 1]\nS1=\"\"a\"\"\n") << "S1"
                                       << "\"a\"";
        QTest::newRow("crlf") << QByteArray("[Vidoria 1]\r\nS1=a\r\n") << "S1"
                              << "a";
        QTest::newRow("lone CRs end lines too") << QByteArray("[Vidoria 1]\rS0=z\rS1=a\r") << "S1"
                                                << "a";
        QTest::newRow("empty value") << QByteArray("[Vidoria 1]\nS1=\n") << "S1"
                                     << "";
        QTest::newRow("missing key") << base << "S2"
                                     << "default";
        QTest::newRow("other section") << QByteArray("[Other]\nS1=a\n") << "S1"
                                       << "default";
        QTest::newRow("first of two") << QByteArray("[Vidoria 1]\nS1=a\nS1=b\n") << "S1"
                                      << "a";
        static const char binary[] = "\x00\xff\xfe[Vidoria 1]\x01\n\x80=\x00\nS1\xff=\x01\n";
        QTest::newRow("binary") << QByteArray(binary, sizeof binary - 1) << "S1"
                                << "default";
        QTest::newRow("very long line") << QByteArray("[Vidoria 1]\nS1=" + QByteArray(100000, 'a') + "\nS2=b\n") << "S2"
                                        << "b";
    }
    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        writeFile(file);
        QCOMPARE(GetPrivateProfileString(QStringLiteral("Vidoria 1"), key, QStringLiteral("default"), path()),
                 expected);
    }

    // A size of 4 yields three characters, which leaves room for a terminator; with no size the
    // whole value comes back.
    void readCutsToBuffer()
    {
        writeFile("[Vidoria 1]\nS1=abcdef\n");
        QCOMPARE(GetPrivateProfileString("Vidoria 1", "S1", "x", path(), 4), QStringLiteral("abc"));
        QCOMPARE(GetPrivateProfileString("Vidoria 1", "S1", "x", path()), QStringLiteral("abcdef"));
    }

    // A missing file and a folder both yield the default.
    void readUnreadable_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing") << dir.filePath("none.ini");
        QTest::newRow("folder") << dir.path();
    }
    void readUnreadable()
    {
        QFETCH(QString, target);
        QCOMPARE(GetPrivateProfileString("Vidoria 1", "S1", "x", target), QStringLiteral("x"));
    }

    // Each row gives the file before TargetVideoSize=1 is written and the exact bytes after. An
    // existing key is rewritten in place with the given spelling and no blanks; a new key goes
    // after the section's last entry and before any blank line; a missing section is appended. The
    // file's CRLF or lone-CR endings are reused, and a last line without an ending gets LF.
    void write_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("new file") << QByteArray() << QByteArray("[Vidoria 1]\nTargetVideoSize=1\n");
        QTest::newRow("in place, other lines kept")
            << QByteArray("; mine\n[Vidoria 1]\nS1=a\ntargetvideosize = 3\nS2=b\n[Other]\nX=1\n")
            << QByteArray("; mine\n[Vidoria 1]\nS1=a\nTargetVideoSize=1\nS2=b\n[Other]\nX=1\n");
        QTest::newRow("added at end of section")
            << QByteArray("[Vidoria 1]\nS1=a\n\n[Other]\nX=1\n")
            << QByteArray("[Vidoria 1]\nS1=a\nTargetVideoSize=1\n\n[Other]\nX=1\n");
        QTest::newRow("section added") << QByteArray("[Other]\nX=1\n")
                                       << QByteArray("[Other]\nX=1\n[Vidoria 1]\nTargetVideoSize=1\n");
        QTest::newRow("crlf kept") << QByteArray("[Vidoria 1]\r\nTargetVideoSize=2\r\n")
                                   << QByteArray("[Vidoria 1]\r\nTargetVideoSize=1\r\n");
        QTest::newRow("lone CRs kept") << QByteArray("[Vidoria 1]\rS1=a\r")
                                       << QByteArray("[Vidoria 1]\rS1=a\rTargetVideoSize=1\r");
        QTest::newRow("no final line end")
            << QByteArray("[Vidoria 1]\nTargetVideoSize=2") << QByteArray("[Vidoria 1]\nTargetVideoSize=1\n");
    }
    void write()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        // An empty before means that no file exists, so the first row checks that the file is
        // created.
        if (!before.isEmpty())
            writeFile(before);
        QVERIFY(WritePrivateProfileString("Vidoria 1", "TargetVideoSize", "1", path()));
        QCOMPARE(readFile(), after);
        QCOMPARE(GetPrivateProfileString("Vidoria 1", "TargetVideoSize", "x", path()), QStringLiteral("1"));
        // Nothing but the settings file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"settings.ini"});
    }

    // A CR or LF in a value would start new lines, and an = in a key would split it, so each is
    // refused and the file stays unchanged.
    void valuesCannotBreakLines_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("LF in value") << "PictureFilePath"
                                     << "/a\nS1=/tmp/evil\n[Vidoria 1]";
        QTest::newRow("CR in value") << "PictureFilePath"
                                     << "/a\rS1=/tmp/evil";
        QTest::newRow("= in key") << "S1=x"
                                  << "y";
    }
    void valuesCannotBreakLines()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        writeFile("[Vidoria 1]\nS1=/usr/bin/convert\n");
        QVERIFY(!WritePrivateProfileString("Vidoria 1", key, value, path()));
        QCOMPARE(readFile(), QByteArray("[Vidoria 1]\nS1=/usr/bin/convert\n"));
    }

    void manyKeysAreWrittenAllOrNone()
    {
        // The file starts with a UTF-8 byte-order mark and uses CRLF, and both must survive. The
        // existing key is updated in place, and the two new keys follow the section's last entry
        // in the order given.
        writeFile("\xEF\xBB\xBF[Vidoria 1]\r\nS1=/usr/bin/convert\r\nAutoPlayOnOpen=1\r\n[Other]\r\nk=v\r\n");
        QVERIFY(WritePrivateProfileStrings(
            "Vidoria 1", {{"PictureFilePath", "/a"}, {"AutoPlayOnOpen", "0"}, {"AudioFilePath", "/b"}}, path()));
        QCOMPARE(readFile(),
                 QByteArray("\xEF\xBB\xBF[Vidoria 1]\r\nS1=/usr/bin/convert\r\nAutoPlayOnOpen=0\r\n"
                            "PictureFilePath=/a\r\nAudioFilePath=/b\r\n[Other]\r\nk=v\r\n"));
        // One value that cannot be written keeps the others out too.
        const QByteArray before = readFile();
        QVERIFY(
            !WritePrivateProfileStrings("Vidoria 1", {{"PictureFilePath", "/c"}, {"AudioFilePath", "/d\ne"}}, path()));
        QCOMPARE(readFile(), before);
    }

    void writeIntoFolderFails()
    {
        // Writing to a folder's path fails, and the folder is still a folder afterwards.
        QVERIFY(!WritePrivateProfileString("Vidoria 1", "S1", "a", dir.path()));
        QVERIFY(QFileInfo(dir.path()).isDir());
    }

    void writeIntoMissingFolderFails()
    {
        // A path whose folders do not exist makes the write fail.
        QVERIFY(!WritePrivateProfileString("Vidoria 1", "S1", "a", dir.filePath("no/such/settings.ini")));
    }

    void startsWhileAnEditorRewritesTheFile_data()
    {
        QTest::addColumn<int>("commentBytes"); // comment lines in front of the keys
        QTest::addColumn<int>("starts");
        QTest::newRow("small file") << 0 << 300;
        // A long file is cut under the reader most often.
        QTest::newRow("large file") << 50 * 1024 * 1024 << 25;
    }
    void startsWhileAnEditorRewritesTheFile()
    {
        QFETCH(int, commentBytes);
        QFETCH(int, starts);
        IsolatedSettings settings;
        settings.writeGoodTools();
        QFile saved(settings.iniPath());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QByteArray text = saved.readAll();
        saved.close();
        const QByteArray comment = "; " + QByteArray(97, 'c') + '\n';
        // Each comment line is 100 bytes, so the large row inserts 52428800 / 100 = 524288 lines
        // right after the first line; the small row inserts none.
        text.insert(text.indexOf('\n') + 1, comment.repeated(commentBytes / comment.size()));

        // As an editor saves in place: the file is cut to nothing, then
        // written again, over and over.
        std::atomic<bool> stop{false};
        // Because the file is truncated and rewritten in a loop, each reader can find it empty,
        // partial or whole; a failed open is simply tried again.
        std::thread editor([&] {
            QFile file(settings.iniPath());
            while (!stop) {
                if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    file.write(text);
                    file.close();
                }
            }
        });
        // A few at a time, as a loaded desktop starts programs.
        constexpr int kTogether = 4;
        QStringList failures;
        // Starts at most four drive processes per batch and waits for all of them before the next
        // batch; the loop stops after the first batch with a failure.
        for (int first = 0; first < starts && failures.isEmpty(); first += kTogether) {
            std::vector<std::unique_ptr<QProcess>> drives;
            for (int i = first; i < qMin(first + kTogether, starts); ++i) {
                drives.push_back(std::make_unique<QProcess>());
                drives.back()->start(qEnvironmentVariable("VIDORIA_DRIVE"), {QStringLiteral("startup")});
            }
            for (size_t i = 0; i < drives.size(); ++i) {
                QProcess &drive = *drives[i];
                const int n = first + int(i) + 1;
                // A start counts as failed if it runs longer than 60 seconds, ends abnormally, or
                // prints no "startup: " verdict.
                if (!drive.waitForFinished(60000))
                    failures.append(QStringLiteral("start %1 did not end").arg(n));
                else if (drive.exitStatus() != QProcess::NormalExit)
                    failures.append(QStringLiteral("start %1 died of signal %2").arg(n).arg(drive.exitCode()));
                else if (!drive.readAllStandardOutput().contains("startup: "))
                    failures.append(QStringLiteral("start %1 printed no verdict").arg(n));
            }
        }
        // The editor is stopped and joined before the verdict, so the thread ends whatever the
        // result.
        stop = true;
        editor.join();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    }
};

QTEST_GUILESS_MAIN(TestPrivateProfile)
#include "tst_privateprofile.moc"

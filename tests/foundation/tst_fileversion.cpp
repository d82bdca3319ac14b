// The program's version read back from its own file, and files without one.
#include "core/fileversioninfo.h"
#include "platform/versionresource.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Packs the language and then the code page as two little-endian 16-bit words, in the four-byte
// form used as the translation entry's value.
QByteArray translation(quint16 language, quint16 codePage)
{
    QByteArray pair;
    for (quint16 word : {language, codePage}) {
        pair.append(char(word & 0xFF));
        pair.append(char(word >> 8));
    }
    return pair;
}

// A file that holds a block among other bytes, as an executable does.
QString writeFileWithBlock(const QTemporaryDir &dir, const QString &name, const QByteArray &block,
                           bool atTheEnd = false)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // Puts 1000 filler bytes before the block and, unless atTheEnd is set, 500 zero bytes after
    // it, so Open has to find the block inside the file; atTheEnd lets a shortened block end at
    // the file's last byte.
    file.write(QByteArray(1000, '\x7f') + block + (atTheEnd ? QByteArray() : QByteArray(500, '\0')));
    return path;
}

} // namespace

class TestFileVersion : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // The language sits in the high 16 bits of langCodepage and the code page in the low 16; Close
    // must drop the block, and after that no version is reported.
    void theProgramItself()
    {
        FileVersionInfo info;
        QCOMPARE(info.Open(qEnvironmentVariable("VIDORIA_PROGRAM")), 1);
        QCOMPARE(info.langCodepage >> 16, quint32(0x0409));
        QCOMPARE(info.langCodepage & 0xFFFF, quint32(0x04E4));
        QCOMPARE(info.GetFileVersion(), QStringLiteral("1.0.1.0"));
        info.Close();
        QVERIFY(!info.block);
        QCOMPARE(info.GetFileVersion(), QString());
    }

    void filesWithoutAVersion_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("another program") << qEnvironmentVariable("VIDORIA_SETUP");
        QTest::newRow("missing file") << dir.filePath(QStringLiteral("gone"));
        // A block whose length runs past the end of the file is no block.
        QTest::newRow("cut short") << writeFileWithBlock(
            dir, QStringLiteral("cut"),
            MakeVersionBlock({{"\\VarFileInfo\\Translation", translation(0x0409, 0x04E4)}}).chopped(2), true);
        // A block without a translation entry fails to open even though it holds a FileVersion
        // string.
        QTest::newRow("no translation") << writeFileWithBlock(
            dir, QStringLiteral("untranslated"),
            MakeVersionBlock({{"\\StringFileInfo\\040904e4\\FileVersion", QByteArray("1.0.1.0\0", 8)}}));
    }
    // Every failed Open must leave block empty and langCodepage at 0.
    void filesWithoutAVersion()
    {
        QFETCH(QString, path);
        FileVersionInfo info;
        QCOMPARE(info.Open(path), 0);
        QVERIFY(!info.block);
        QCOMPARE(info.langCodepage, quint32(0));
        QCOMPARE(info.GetFileVersion(), QString());
    }

    // The translation names one language and code page, but the only string sits under a different
    // key, so Open succeeds while GetFileVersion finds nothing.
    void stringsUnderAnotherLanguage()
    {
        const QString path =
            writeFileWithBlock(dir, QStringLiteral("german"),
                               MakeVersionBlock({{"\\VarFileInfo\\Translation", translation(0x0409, 0x04E4)},
                                                 {"\\StringFileInfo\\040704b0\\FileVersion", QByteArray("2.0\0", 4)}}));
        FileVersionInfo info;
        QCOMPARE(info.Open(path), 1);
        QCOMPARE(info.langCodepage, quint32(0x040904E4));
        QCOMPARE(info.GetFileVersion(), QString());
    }
};

QTEST_GUILESS_MAIN(TestFileVersion)
#include "tst_fileversion.moc"

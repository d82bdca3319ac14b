// Reading a picture in-process: the read limit is the program's, set once at
// start-up, and holds for every reader, not only the picture box's.
#include "core/picture/picturefile.h"
#include "tests/picture/picturefixtures.h"

#include <QImageReader>
#include <QtTest>

class TestPictureFile : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void limitIsSetAtStartUp();
};

void TestPictureFile::limitIsSetAtStartUp()
{
    // 48 megapixels, as phones take them: over Qt's own default limit.
    const QString path = dir.filePath(QStringLiteral("large.jpg"));
    QVERIFY(RunConvert({"-size", "8000x6000", "xc:rgb(200,60,30)", "-quality", "80", path}));
    StartPictureReading();
    QCOMPARE(QImageReader::allocationLimit(), 1024);
    QCOMPARE(QImageReader(path).read().size(), QSize(8000, 6000));
    const QImage img = ReadPictureFile(path);
    QCOMPARE(img.size(), QSize(8000, 6000));
    QCOMPARE(img.format(), QImage::Format_RGB32);
    QVERIFY(Near(QColor(img.pixel(4000, 3000)), QColor(200, 60, 30), 6));
}

QTEST_MAIN(TestPictureFile)
#include "tst_picturefile.moc"

// Which files are usable pictures: the open dialog, the drop target and the
// fitted copy must agree, on real files the image tool writes (and, for the
// very large ones, files assembled from its output).
#include "core/appsettings.h"
#include "core/fileacceptance.h"
#include "core/filefunctions.h"
#include "core/mediatables.h"
#include "core/picture/fittedpicture.h"
#include "core/picture/imagetoollimits.h"
#include "core/picture/pictureheader.h"
#include "core/picture/picturekind.h"
#include "tests/picture/picturefixtures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

namespace {

// How a case's file is made.
enum class Make {
    Tool,       // the tool writes it: arguments, then the output name
    Text,       // the text itself
    Cut,        // the tool writes it, then only the first bytes are kept
    LargeJpeg,  // WriteLargeJpeg at size
    LongGif,    // WriteLongGif, size frames of 400x300
    QtPng,      // a red PNG of size written by Qt, beyond what the tool writes
    ClaimedPng, // a PNG whose header claims size, with a few bytes of pixel data
};

struct Case
{
    Make make;
    QStringList args;
    QByteArray text;
    qint64 keep; // Cut: bytes kept; negative: that many cut off the end; 0: half
    QSize size;
};

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray chunk(const char *type, const QByteArray &data)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    const QByteArray typed = QByteArray(type) + data;
    s << quint32(data.size());
    out += typed;
    QDataStream(&out, QIODevice::Append) << crc32(typed);
    return out;
}

// A well-formed 8-bit RGB PNG header for size, then one row of zeros: what a
// decompression bomb looks like to anything that reads only the header.
QByteArray claimedPng(const QSize &size)
{
    QByteArray header;
    QDataStream(&header, QIODevice::WriteOnly) << quint32(size.width()) << quint32(size.height()) << quint8(8)
                                               << quint8(2) << quint8(0) << quint8(0) << quint8(0);
    const QByteArray zlib = qCompress(QByteArray(1 + 3 * 64, '\0')).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib)
        + chunk("IEND", QByteArray());
}

bool makeFile(const Case &c, const QString &path)
{
    switch (c.make) {
    case Make::Tool: return RunConvert(c.args + QStringList{path});
    case Make::Text: {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(c.text) == c.text.size();
    }
    case Make::Cut: {
        if (!RunConvert(c.args + QStringList{path}))
            return false;
        QFile f(path);
        const qint64 size = f.size();
        return f.resize(c.keep > 0 ? c.keep : c.keep < 0 ? size + c.keep : size / 2);
    }
    case Make::LargeJpeg: return WriteLargeJpeg(path, c.size.width(), c.size.height());
    case Make::LongGif: return WriteLongGif(path, c.size.width(), QSize(400, 300));
    case Make::QtPng: {
        QImage img(c.size, QImage::Format_RGB32);
        img.fill(Qt::red);
        return img.save(path, "PNG");
    }
    case Make::ClaimedPng: {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(claimedPng(c.size)) > 0;
    }
    }
    return false;
}

const QStringList kRed{"-size", "400x300", "xc:red"};

} // namespace

Q_DECLARE_METATYPE(Case)

class TestPictureKind : public QObject
{
    Q_OBJECT

private slots:
    void oneRule_data();
    void oneRule();
    void toolLimits_data();
    void toolLimits();
    void jpegDecodeSize_data();
    void jpegDecodeSize();
};

void TestPictureKind::oneRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Case>("file");
    QTest::addColumn<int>("usable");

    auto tool = [](QStringList args) { return Case{Make::Tool, args, {}, 0, {}}; };
    auto cut = [](QStringList args, qint64 keep) { return Case{Make::Cut, args, {}, keep, {}}; };

    for (const char *ext : {"jpg", "jpeg", "png", "bmp", "gif", "tif", "tiff"})
        QTest::newRow(ext) << QStringLiteral("p.%1").arg(ext) << tool(kRed) << 1;
    for (const char *ext : {"JPG", "JPEG", "PNG", "BMP", "GIF", "TIF", "TIFF"})
        QTest::newRow(ext) << QStringLiteral("upper.%1").arg(ext) << tool(kRed) << 1;
    // Refused by the open dialog's old test though the tool fits it well.
    QTest::newRow("16-bit CMYK tiff") << "cmyk16.tif" << tool(kRed + QStringList{"-colorspace", "CMYK", "-depth", "16"})
                                      << 1;
    QTest::newRow("48 megapixels") << "large.jpg" << tool({"-size", "8000x6000", "xc:red"}) << 1;
    // Accepted by the old test, then refused by the fitted copy.
    QTest::newRow("svg named png") << "drawing.png"
                                   << Case{Make::Text,
                                           {},
                                           "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'>"
                                           "<rect width='40' height='30' fill='red'/></svg>",
                                           0,
                                           {}}
                                   << 0;
    QTest::newRow("webp named jpg") << "photo.jpg" << tool(kRed + QStringList{"-define", "webp:lossless=true"}) << 0;
    QTest::newRow("ico named bmp") << "icon.bmp" << tool({"-size", "32x32", "xc:red"}) << 0;
    QTest::newRow("png named jpg") << "mislabelled.jpg" << tool(kRed) << 1;
    QTest::newRow("jpeg named gif") << "mislabelled.gif" << tool(kRed) << 1;
    QTest::newRow("png named webp") << "p.webp" << tool(kRed) << 0;
    QTest::newRow("zero bytes") << "empty.png" << Case{Make::Text, {}, QByteArray(), 0, {}} << 0;
    QTest::newRow("text named png") << "notes.png" << Case{Make::Text, {}, "just words\n", 0, {}} << 0;
    // Seeded before the generator, so every run cuts the same noise.
    const QStringList noisy{"-seed", "7", "-size", "400x300", "xc:gray", "+noise", "Random"};
    for (const char *ext : {"jpg", "png", "gif", "bmp", "tif"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 cut in half").arg(ext)))
            << QStringLiteral("half.%1").arg(ext) << cut(noisy, 0) << 0;
        QTest::newRow(qPrintable(QStringLiteral("%1 header only").arg(ext)))
            << QStringLiteral("head.%1").arg(ext) << cut(noisy, 40) << 0;
    }
    QTest::newRow("png without its last byte") << "minus1.png" << cut(noisy, -1) << 0;
    QTest::newRow("jpg without its end marker") << "minus2.jpg" << cut(noisy, -2) << 0;
    // Only the first frame is read, so a GIF cut in a later one still fits.
    QTest::newRow("gif cut in its second frame")
        << "cut2.gif" << cut({"-size", "40x30", "xc:red", "xc:blue"}, -20) << 1;
    // Wider than the tool holds, with no way to decode it smaller.
    QTest::newRow("png beyond the tool's width") << "wide.png" << Case{Make::QtPng, {}, {}, 0, {16001, 8}} << 0;
    // Beyond the tool's default area: fitted by decoding only what the copy needs.
    QTest::newRow("12000x12000 jpeg") << "square.jpg" << Case{Make::LargeJpeg, {}, {}, 0, {12000, 12000}} << 1;
    QTest::newRow("16000x9000 jpeg") << "panorama.jpg" << Case{Make::LargeJpeg, {}, {}, 0, {16000, 9000}} << 1;
    // 864 MB of 16-bit colour: the tool holds it on disk.
    QTest::newRow("12000x9000 16-bit png")
        << "deep.png" << tool({"-size", "12000x9000", "xc:red", "-depth", "16"}) << 1;
    // 1.8 GB as the header has it, refused before the tool sees it.
    QTest::newRow("png claiming 15000x15000") << "bomb.png" << Case{Make::ClaimedPng, {}, {}, 0, {15000, 15000}} << 0;
    QTest::newRow("1000-frame gif") << "long.gif" << Case{Make::LongGif, {}, {}, 0, {1000, 0}} << 1;
}

void TestPictureKind::oneRule()
{
    QFETCH(QString, name);
    QFETCH(Case, file);
    QFETCH(int, usable);

    PictureTestBed bed;
    MessageCatcher catcher;
    const QString path = bed.path(name);
    QString made = path;
    // The tool's kind for each name the file is given under another.
    static const QHash<QString, QString> written{
        {"drawing.png", ""},          {"photo.jpg", "WEBP:"}, {"icon.bmp", "ICO:"},  {"mislabelled.jpg", "PNG:"},
        {"mislabelled.gif", "JPEG:"}, {"p.webp", "PNG:"},     {"deep.png", "PNG48:"}};
    made.prepend(written.value(name));
    QVERIFY(makeFile(file, made));

    // Refused for its size, not for its structure.
    if (file.make == Make::ClaimedPng)
        QCOMPARE(ReadPictureHeader(path).coder, QStringLiteral("PNG"));
    QCOMPARE(IsPictureFile(path), usable);
    const QString destination = bed.path(QStringLiteral("fitted.bmp"));
    g_nTargetVideoSize = 0;
    QElapsedTimer timer;
    timer.start();
    const int result = MakeFittedPicture(nullptr, path, destination, TargetVideoSizePreset(), BackgroundColorRgb());
    qInfo("fitted in %lld ms", timer.elapsed());
    // The fitted copy is made exactly when the file was accepted (the
    // extension is the dialog's business alone).
    if (GetExtension(name) != QLatin1String("webp")) {
        QCOMPARE(result, usable);
        QCOMPARE(catcher.shown.size(), usable ? 0 : 1);
    }
    if (result) {
        const QImage img = ReadRgb(destination);
        QCOMPARE(img.size(), QSize(1280, 720));
        if (file.make == Make::LargeJpeg) {
            // Left half red, right half blue, as stored, wherever the picture lies.
            const int w = 720 * file.size.width() / file.size.height();
            QVERIFY(Near(QColor(img.pixel(640 - w / 4, 360)), QColor(255, 0, 0), 4));
            QVERIFY(Near(QColor(img.pixel(640 + w / 4, 360)), QColor(0, 0, 255), 4));
        } else if (file.make != Make::Cut) {
            QVERIFY2(Near(QColor(img.pixel(640, 360)), QColor(255, 0, 0), 4),
                     qPrintable(QColor(img.pixel(640, 360)).name()));
        }
    }
}

void TestPictureKind::toolLimits_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<int>>("copies"); // bytes per pixel of each copy held at once
    QTest::addColumn<bool>("holds");

    // As this distribution's tool prints them.
    const QByteArray debian = "Resource limits:\n  Width: 16KP\n  Height: 16KP\n  List length: unlimited\n"
                              "  Area: 128MP\n  Memory: 256MiB\n  Map: 512MiB\n  Disk: 1GiB\n  File: 15000\n"
                              "  Thread: 8\n  Throttle: 0\n  Time: unlimited\n";
    const QList<int> colour{8};
    const QList<int> indexed{10};
    const QList<int> converted{10, 8};
    QTest::newRow("ordinary") << debian << QSize(6000, 4000) << colour << true;
    QTest::newRow("widest") << debian << QSize(16000, 10) << colour << true;
    QTest::newRow("one pixel too wide") << debian << QSize(16001, 10) << colour << false;
    QTest::newRow("too high") << debian << QSize(10, 16001) << colour << false;
    // Beyond the area, a picture goes to disk, which must hold it.
    QTest::newRow("on disk") << debian << QSize(10000, 10000) << colour << true;
    QTest::newRow("more than the disk") << debian << QSize(12000, 12000) << colour << false;
    // Refused when every pixel was counted with an index it does not have.
    QTest::newRow("108 megapixels of colour") << debian << QSize(12000, 9000) << colour << true;
    QTest::newRow("108 megapixels with an index") << debian << QSize(12000, 9000) << indexed << false;
    // Both copies on disk together: 480 and 384 MB.
    QTest::newRow("48 megapixels converted") << debian << QSize(8000, 6000) << converted << true;
    QTest::newRow("64 megapixels converted") << debian << QSize(8000, 8000) << converted << false;
    // The first copy in memory, the second on disk.
    QTest::newRow("memory, then disk") << QByteArray("  Memory: 100MiB\n  Disk: 90MiB\n") << QSize(3000, 3000)
                                       << converted << true;
    QTest::newRow("unlimited") << QByteArray("  Width: unlimited\n  Height: unlimited\n  Area: unlimited\n"
                                             "  Disk: unlimited\n")
                               << QSize(100000, 100000) << colour << true;
    QTest::newRow("tight policy") << QByteArray("  Width: 2KP\n  Height: 2KP\n  Area: 4MP\n  Memory: 64MiB\n"
                                                "  Map: 64MiB\n  Disk: 0B\n")
                                  << QSize(2001, 100) << colour << false;
    QTest::newRow("says nothing: the standard policy") << QByteArray() << QSize(16001, 10) << colour << false;
}

void TestPictureKind::toolLimits()
{
    QFETCH(QByteArray, output);
    QFETCH(QSize, size);
    QFETCH(QList<int>, copies);
    QFETCH(bool, holds);
    QCOMPARE(ParseImageToolLimits(output).Holds(size, copies), holds);
}

void TestPictureKind::jpegDecodeSize_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("hint");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("smaller than the hint") << QSize(800, 600) << QSize(1280, 720) << QSize(800, 600);
    QTest::newRow("twice the hint: a half") << QSize(2560, 1440) << QSize(1280, 720) << QSize(1280, 720);
    QTest::newRow("three times: three eighths") << QSize(4000, 3000) << QSize(1280, 720) << QSize(1500, 1125);
    QTest::newRow("24 megapixels") << QSize(6000, 4000) << QSize(1280, 720) << QSize(1500, 1000);
    QTest::newRow("an eighth, rounded up") << QSize(12001, 12000) << QSize(1280, 720) << QSize(1501, 1500);
    QTest::newRow("the side with less to spare decides") << QSize(16000, 900) << QSize(1280, 720) << QSize(16000, 900);
}

void TestPictureKind::jpegDecodeSize()
{
    QFETCH(QSize, stored);
    QFETCH(QSize, hint);
    QFETCH(QSize, decoded);
    QCOMPARE(JpegDecodeSize(stored, hint), decoded);
}

QTEST_MAIN(TestPictureKind)
#include "tst_picturekind.moc"

/*
 * Exercises picture preparation from end to end: it creates and deletes the blank canvases, has
 * MakeFittedPicture turn each accepted source into a padded picture of the target preset's size,
 * and has PicturePreparer chain a fitting run with an optional text run while feeding a
 * CPictureBox. Every test holds a PictureTestBed for its files, temp folder and presets, and a
 * MessageCatcher that records each message box raised so tests can count and compare them. Several
 * tests point g_strImageToolPath at a shell script that logs, filters or fakes runs of the real
 * image tool, so results and messages can be checked for exact failures. Presets are global, so
 * any preset path a test marks is cleared before that test ends.
 */
#include "controls/cpicturebox.h"
#include "core/appsettings.h"
#include "core/filefunctions.h"
#include "core/mediatables.h"
#include "core/picture/blankcanvases.h"
#include "core/picture/fittedpicture.h"
#include "core/picture/imagetoolarguments.h"
#include "core/picture/picturekind.h"
#include "core/picture/picturepreparer.h"
#include "core/picture/textoverlaysettings.h"
#include "platform/messagebox.h"
#include "tests/picture/picturefixtures.h"

#include <QFile>
#include <QImageReader>
#include <QtTest>

namespace {

// Pure primaries that fixtures are filled with and that pixel checks compare against, exactly
// where no lossy step lies in between.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// This is the exact text shown when no fitted copy was made. Tests build it from the destination,
// so the message is checked to name the path that was tried.
QString fittedMessage(const QString &path)
{
    return QStringLiteral("Could not create a Temp Image Bitmap here:\n\n   %1\n\nPossibly a bad "
                          "source image file?\n\nOr an invalid Temp directory?")
        .arg(path);
}

// Building a QColor from the QRgb drops alpha, so results compare directly with the QColor
// constants and backgroundColour().
QColor pixel(const QImage &img, QPoint at)
{
    return QColor(img.pixel(at));
}

} // namespace

class TestPicturePreparation : public QObject
{
    Q_OBJECT

private slots:
    void canvases();
    void canvasFailureStopsThere();
    void badTempFolderNamesThePathTried_data();
    void badTempFolderNamesThePathTried();
    void everyPictureKind_data();
    void everyPictureKind();
    void exifRotationShowsUpright();
    void animatedGifGivesOnePicture();
    void gifFrameKeepsItsPlaceOnItsCanvas();
    void brokenColourProfileStillFits();
    void pathsAreTakenLiterally_data();
    void pathsAreTakenLiterally();
    void refusedFiles_data();
    void refusedFiles();
    void runsAreJudgedByResult_data();
    void runsAreJudgedByResult();
    void emptyPathTextOff();
    void emptyPathTextOn();
    void pictureWithTextRunsTwice();
    void sizeChange();
    void workingFilesDeleted();
    void oddTempFolder();
};

void TestPicturePreparation::canvases()
{
    PictureTestBed bed;
    MessageCatcher catcher;
    // Returns 1 once every preset has its canvas, and success must raise no message.
    QCOMPARE(CreateBlankCanvases(nullptr), 1);
    QVERIFY(catcher.shown.isEmpty());
    for (int i = 0; i < kVideoSizePresetCount; ++i) {
        const VideoSizePreset &p = g_VideoSizePresets[i];
        // Canvas names carry the preset index right after VD_Blank_, e.g. preset 2 gives a name
        // starting VD_Blank_2_.
        QVERIFY(QFileInfo(p.canvasPath).fileName().startsWith(QStringLiteral("VD_Blank_%1_").arg(i)));
        const QImage img = ReadRgb(p.canvasPath);
        QCOMPARE(img.size(), QSize(p.width, p.height));
        // Both opposite corners are in the background colour, so the whole canvas is filled and
        // not only its start.
        QCOMPARE(pixel(img, {0, 0}), PictureTestBed::backgroundColour());
        QCOMPARE(pixel(img, {p.width - 1, p.height - 1}), PictureTestBed::backgroundColour());
    }
    // Deletion removes the files but keeps the recorded paths, so the loop can still check that
    // each file is gone.
    DeleteBlankCanvases();
    for (const VideoSizePreset &p : g_VideoSizePresets) {
        QVERIFY(!p.canvasPath.isEmpty());
        QVERIFY(!QFile::exists(p.canvasPath));
    }
}

void TestPicturePreparation::canvasFailureStopsThere()
{
    PictureTestBed bed;
    MessageCatcher catcher;
    // Stands for a tool that cannot write the third canvas.
    g_strImageToolPath =
        WriteScript(bed.files.path(), QStringLiteral("tool"),
                    "case \"$*\" in *VD_Blank_2_*) exit 1;; esac\nexec '" + ConvertPath().toUtf8() + "' \"$@\"");
    // A marker in preset 3 shows whether creation went on past the failed preset.
    g_VideoSizePresets[3].canvasPath = QStringLiteral("untouched");
    // One failed canvas makes the whole call return 0, with a single message naming that canvas's
    // path.
    QCOMPARE(CreateBlankCanvases(nullptr), 0);
    QCOMPARE(catcher.shown.size(), 1);
    QCOMPARE(catcher.shown[0].caption, QStringLiteral("Vidoria"));
    QCOMPARE(catcher.shown[0].text,
             QStringLiteral("Could not create a Temp Blank Image Bitmap here:\n\n   %1\n\nPossibly "
                            "an invalid Temp directory?")
                 .arg(g_VideoSizePresets[2].canvasPath));
    QCOMPARE(catcher.shown[0].style, UINT(MB_OK));
    // Canvases made before the failure stay on disk, and preset 3 keeps its marker, so creation
    // stopped at preset 2.
    QVERIFY(FileExists(g_VideoSizePresets[1].canvasPath));
    QCOMPARE(g_VideoSizePresets[3].canvasPath, QStringLiteral("untouched"));
    // Presets are global, so the marker is cleared before the next test can see it.
    g_VideoSizePresets[3].canvasPath.clear();
}

void TestPicturePreparation::badTempFolderNamesThePathTried_data()
{
    QTest::addColumn<QString>("folder"); // the temp folder; "@" stands for the test's own
    QTest::addColumn<bool>("ahead");     // the runs started before the step that reports on them
    QTest::addColumn<bool>("missing");   // a folder that is not there: its own message first
    // A folder that is there but takes no new file, even from root.
    QTest::newRow("unwritable") << QStringLiteral("/proc") << false << false;
    QTest::newRow("unwritable, started ahead") << QStringLiteral("/proc") << true << false;
    QTest::newRow("missing") << QStringLiteral("@/gone") << false << true;
    QTest::newRow("missing, started ahead") << QStringLiteral("@/gone") << true << true;
}

void TestPicturePreparation::badTempFolderNamesThePathTried()
{
    QFETCH(QString, folder);
    QFETCH(bool, ahead);
    QFETCH(bool, missing);
    PictureTestBed bed;
    // The '@' is resolved only here, because the bed's temp folder exists just for this test; e.g.
    // '@/gone' becomes a subfolder of it that was never made.
    folder.replace(QLatin1Char('@'), bed.temp.path());
    // The temp location is redirected through TMPDIR for this run, and the expected paths then
    // start with this folder.
    qputenv("TMPDIR", QFile::encodeName(folder));
    g_VideoSizePresets[1].canvasPath = QStringLiteral("untouched");
    MessageCatcher catcher;
    // StartBlankCanvases must raise nothing even with a bad folder; the reports come only from
    // CreateBlankCanvases.
    if (ahead)
        StartBlankCanvases();
    QVERIFY(catcher.shown.isEmpty());
    QCOMPARE(CreateBlankCanvases(nullptr), 0);

    // The first preset ends the attempt: one message about the folder when
    // it is missing, then the canvas message naming the file tried there.
    QCOMPARE(catcher.shown.size(), missing ? 2 : 1);
    if (missing)
        QCOMPARE(
            catcher.shown[0].text,
            QStringLiteral("The System TEMP Directory does not exist:\n\n\t%1\n\nSorry, can't continue.").arg(folder));
    // The canvas message is always the last one, whether or not the missing-folder message came
    // first.
    const QString text = catcher.shown.last().text;
    // The name tried is VD_Blank_0_ followed by a date and time to the millisecond and then .bmp.
    // Only its shape is matched, since the time differs on every run.
    const QRegularExpression named("^Could not create a Temp Blank Image Bitmap here:\n\n   "
                                   + QRegularExpression::escape(folder)
                                   + "/VD_Blank_0_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_\\d{3}\\.bmp\n\nPossibly "
                                     "an invalid Temp directory\\?$");
    QVERIFY2(named.match(text).hasMatch(), qPrintable(text));
    // The failed preset keeps no path, and preset 1's marker shows that no later preset was tried.
    QVERIFY(g_VideoSizePresets[0].canvasPath.isEmpty());
    QCOMPARE(g_VideoSizePresets[1].canvasPath, QStringLiteral("untouched"));
    g_VideoSizePresets[1].canvasPath.clear();
}

void TestPicturePreparation::everyPictureKind_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("make"); // convert arguments before the output file
    QTest::addColumn<QColor>("expected");  // at the centre of the 640x360 copy
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QPoint>("barAt"); // a point of the padding, or (-1,-1)

    // A 4:3 source fitted to 640x360 scales by 360/300 = 1.2 to 480x360. That leaves bars 80 wide
    // on each side, so (5,180) lies in the left bar.
    const QStringList red4x3{"-size", "400x300", "xc:red"};
    const QPoint leftBar(5, 180);
    // Rows starting "jp" get a tolerance of 3 because JPEG is lossy; the other formats must match
    // exactly.
    for (const char *ext : {"jpg", "jpeg", "png", "bmp", "gif", "tif", "tiff"})
        QTest::newRow(ext) << QStringLiteral("picture.%1").arg(ext) << red4x3 << kRed
                           << (QByteArray(ext).startsWith("jp") ? 3 : 0) << leftBar;
    QTest::newRow("alpha channel") << "alpha.png" << QStringList{"-size", "400x300", "xc:rgba(0,255,0,0.5)"}
                                   << QColor(0x09, 0x9a, 0x2b) << 2 << leftBar; // half green over the background
    // CMYK lime must come back as sRGB green within 4, so the conversion to RGB happens while
    // fitting.
    QTest::newRow("CMYK") << "cmyk.jpg" << QStringList{"-size", "400x300", "xc:lime", "-colorspace", "CMYK"}
                          << QColor(0, 255, 0) << 4 << leftBar;
    // 16-bit samples must come down to 8 bits without moving the colour by more than 1.
    QTest::newRow("16-bit png") << "deep.png" << QStringList{"-size", "400x300", "xc:rgb(100,150,200)", "-depth", "16"}
                                << QColor(100, 150, 200) << 1 << leftBar;
    QTest::newRow("16-bit tiff") << "deep.tif" << QStringList{"-size", "400x300", "xc:rgb(100,150,200)", "-depth", "16"}
                                 << QColor(100, 150, 200) << 1 << leftBar;
    // This row is added only where the profile file is installed.
    const QString a98 = QStringLiteral("/usr/share/color/icc/ghostscript/a98.icc");
    if (QFile::exists(a98))
        // Adobe RGB (100,150,200) is sRGB (66,151,202): the profile was applied.
        QTest::newRow("colour profile") << "adobe.jpg"
                                        << QStringList{"-size", "400x300", "xc:rgb(100,150,200)", "-profile", a98}
                                        << QColor(66, 151, 202) << 4 << leftBar;
    // A 1x1 source grows to the full height, so even the smallest picture covers the centre.
    QTest::newRow("1x1") << "dot.png" << QStringList{"-size", "1x1", "xc:red"} << kRed << 0 << leftBar;
    // 4000x40 scales by 640/4000 = 0.16 to about 640x6, centred on row 180, so (320,5) lies in the
    // top bar rather than a side bar.
    QTest::newRow("very wide") << "wide.png" << QStringList{"-size", "4000x40", "xc:red"} << kRed << 0
                               << QPoint(320, 5);
    // 40x4000 scales by 0.09 to about 4x360 around column 320, so the left-bar point still holds.
    QTest::newRow("very tall") << "tall.png" << QStringList{"-size", "40x4000", "xc:red"} << kRed << 0 << leftBar;
    QTest::newRow("8000x6000") << "large.jpg" << QStringList{"-size", "8000x6000", "xc:red"} << kRed << 3 << leftBar;
    // 1920x1080 is already 16:9, so there is no bar. The (-1,-1) makes the test check the corner
    // against the picture colour instead.
    QTest::newRow("16:9 fills") << "exact.png" << QStringList{"-size", "1920x1080", "xc:red"} << kRed << 0
                                << QPoint(-1, -1);
    // PNG bytes under a .jpg name must still be read by their content.
    QTest::newRow("png named jpg") << "mislabelled.jpg" << red4x3 << kRed << 0 << leftBar;
}

void TestPicturePreparation::everyPictureKind()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, make);
    QFETCH(QColor, expected);
    QFETCH(int, tolerance);
    QFETCH(QPoint, barAt);

    PictureTestBed bed;
    MessageCatcher catcher;
    const QString source = bed.path(fileName);
    QString output = source;
    // Only this row writes through an explicit PNG: prefix, so the tool ignores the .jpg extension
    // when making the file.
    if (fileName == QLatin1String("mislabelled.jpg"))
        output.prepend(QStringLiteral("PNG:"));
    QVERIFY(RunConvert(make + QStringList{output}));

    const QString destination = bed.path(QStringLiteral("fitted.bmp"));
    // MakeFittedPicture returns 1 on success; the target preset and background colour come from
    // the current settings.
    QCOMPARE(MakeFittedPicture(nullptr, source, destination, TargetVideoSizePreset(), BackgroundColorRgb()), 1);
    QVERIFY(catcher.shown.isEmpty());
    const QImage img = ReadRgb(destination);
    QCOMPARE(img.size(), QSize(640, 360));
    QVERIFY2(Near(pixel(img, {320, 180}), expected, tolerance), qPrintable(pixel(img, {320, 180}).name()));
    if (barAt.x() >= 0)
        QCOMPARE(pixel(img, barAt), PictureTestBed::backgroundColour());
    else
        QVERIFY(Near(pixel(img, {0, 0}), expected, tolerance));
}

void TestPicturePreparation::exifRotationShowsUpright()
{
    PictureTestBed bed;
    MessageCatcher catcher;
    const QString source = bed.path(QStringLiteral("rotated.jpg"));
    // Stored 400x200, left red and right blue; tag 6 turns it a quarter right,
    // so upright it stands 200x400, red on top.
    QVERIFY(WriteJpegWithOrientation(source, 400, 200, 6));
    // Upright, 200x400 scales by 360/400 = 0.9 to 180x360, spanning columns 230 to 410. So
    // (200,180) is bar, row 60 is in the red top and row 300 is in the blue bottom.
    const QString destination = bed.path(QStringLiteral("fitted.bmp"));
    QCOMPARE(MakeFittedPicture(nullptr, source, destination, TargetVideoSizePreset(), BackgroundColorRgb()), 1);
    const QImage img = ReadRgb(destination);
    QCOMPARE(img.size(), QSize(640, 360));
    QVERIFY(Near(pixel(img, {320, 60}), kRed, 4));
    QVERIFY(Near(pixel(img, {320, 300}), kBlue, 4));
    QCOMPARE(pixel(img, {200, 180}), PictureTestBed::backgroundColour());
}

void TestPicturePreparation::animatedGifGivesOnePicture()
{
    PictureTestBed bed;
    MessageCatcher catcher;
    const QString source = bed.path(QStringLiteral("animated.gif"));
    QVERIFY(RunConvert({"-delay", "10", "-size", "400x300", "xc:red", "xc:blue", "xc:lime", "-loop", "0", source}));
    // This confirms the source really has three frames before the test checks that only one is
    // used.
    QCOMPARE(QImageReader(source).imageCount(), 3);
    PicturePreparer preparer;
    QCOMPARE(preparer.SetPicture(nullptr, nullptr, source, nullptr), 1);
    // Exactly one VD_Copy_Resized_ temp file exists, and it is the fitted path, so the frames did
    // not each produce an output.
    QCOMPARE(bed.tempFiles(QStringLiteral("VD_Copy_Resized_")),
             QStringList{QFileInfo(preparer.GetFittedPath()).fileName()});
    const QImage img = ReadRgb(preparer.GetDisplayPicture());
    QCOMPARE(img.size(), QSize(640, 360));
    // The centre shows the first frame's red, not a later frame's colour.
    QCOMPARE(pixel(img, {320, 180}), kRed);
}

void TestPicturePreparation::pathsAreTakenLiterally_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("decoys"); // blue files a misread name would pick up

    QTest::newRow("blanks") << "my pictures"
                            << "holiday photo.png" << QStringList();
    QTest::newRow("quotes") << "it's"
                            << "say \"cheese\".png" << QStringList();
    QTest::newRow("non-ASCII") << "Bilder"
                               << "Grüße ünd 日本.png" << QStringList();
    QTest::newRow("leading dash") << "-folder"
                                  << "-resize.png" << QStringList();
    QTest::newRow("format prefix") << "label:x"
                                   << "txt:y.png" << QStringList();
    // Each decoy is the file that a tool expanding the name's pattern would read instead, e.g.
    // a0.png for a%d.png.
    QTest::newRow("frame number") << "100%d"
                                  << "a%d.png" << QStringList{"a0.png"};
    QTest::newRow("property") << "p"
                              << "a%[fx:1].png" << QStringList{"a1.png"};
    QTest::newRow("frame range") << "f"
                                 << "b[1].png" << QStringList{"b.png"};
    QTest::newRow("wildcard") << "w"
                              << "c*.png" << QStringList{"cc.png"};
    QTest::newRow("read from file") << "at"
                                    << "@list.png" << QStringList();
    QTest::newRow("tilde") << "~"
                           << "~x.png" << QStringList();
    // The tool reads a trailing [..] as a frame or size selector of the rest.
    QTest::newRow("frame selector at the end") << "s"
                                               << "z.png[0]" << QStringList{"z.png"};
    QTest::newRow("size selector at the end") << "t"
                                              << "z.png[1x1+0+0]" << QStringList{"z.png"};
}

void TestPicturePreparation::pathsAreTakenLiterally()
{
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    QFETCH(QStringList, decoys);

    PictureTestBed bed;
    MessageCatcher catcher;
    // The folder name carries the same special characters, so it is made under the bed and becomes
    // part of the path.
    QDir(bed.files.path()).mkpath(folder);
    const QString dir = bed.path(folder);
    // Written by Qt, so the fixture itself never goes through the tool's name rules.
    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(kRed);
    QVERIFY(red.save(dir + u'/' + fileName, "PNG"));
    QImage blue(400, 300, QImage::Format_RGB32);
    blue.fill(kBlue);
    for (const QString &decoy : decoys)
        QVERIFY(blue.save(dir + u'/' + decoy, "PNG"));

    PicturePreparer preparer;
    // A relative name reaches the tool absolute.
    QVERIFY(QDir::setCurrent(dir));
    const int result = preparer.SetPicture(nullptr, nullptr, fileName, nullptr);
    // The working directory is restored before any check, because a failing QCOMPARE returns at
    // once and would leave it inside the bed.
    QDir::setCurrent(QDir::rootPath());
    QCOMPARE(result, 1);
    const QImage img = ReadRgb(preparer.GetDisplayPicture());
    QCOMPARE(img.size(), QSize(640, 360));
    // Red at the centre, with blue decoys beside it, shows that the literal file was read.
    QCOMPARE(pixel(img, {320, 180}), kRed);
    // No VD_Source_ copy may remain in temp once SetPicture returns.
    QCOMPARE(bed.tempFiles(QStringLiteral("VD_Source_")), QStringList());
}

void TestPicturePreparation::gifFrameKeepsItsPlaceOnItsCanvas()
{
    PictureTestBed bed;
    MessageCatcher catcher;
    // A 50x50 red frame at the lower right of a 200x100 canvas.
    const QString source = bed.path(QStringLiteral("offset.gif"));
    QVERIFY(RunConvert({"-size", "50x50", "xc:red", "-repage", "200x100+150+50", source}));
    const QString destination = bed.path(QStringLiteral("fitted.bmp"));
    QCOMPARE(MakeFittedPicture(nullptr, source, destination, TargetVideoSizePreset(), BackgroundColorRgb()), 1);
    const QImage img = ReadRgb(destination);
    QCOMPARE(img.size(), QSize(640, 360));
    // The canvas fills 640x320 between bars of 20; the frame its last quarter
    // across and lower half.
    QCOMPARE(pixel(img, {560, 260}), kRed);
    // Scaled by 3.2, the frame covers columns 480 to 640 and rows 180 to 340. So the centre and
    // (100,100) lie on the canvas outside the frame and show background, while (560,5) is in the
    // top bar.
    QCOMPARE(pixel(img, {320, 180}), PictureTestBed::backgroundColour());
    QCOMPARE(pixel(img, {100, 100}), PictureTestBed::backgroundColour());
    QCOMPARE(pixel(img, {560, 5}), PictureTestBed::backgroundColour());
}

void TestPicturePreparation::brokenColourProfileStillFits()
{
    // StandardColourProfile is empty where no sRGB profile is installed.
    if (StandardColourProfile().isEmpty())
        QSKIP("no sRGB profile here, so no conversion through one to fail");
    PictureTestBed bed;
    MessageCatcher catcher;
    const QString source = bed.path(QStringLiteral("badprofile.jpg"));
    QVERIFY(RunConvert({"-size", "400x300", "xc:red", source}));
    // An embedded ICC profile of junk, right after the start of image.
    QFile file(source);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray jpeg = file.readAll();
    file.close();
    // The segment is the APP2 marker, then a two-byte big-endian length that counts itself, then
    // the payload. The payload is 14 + 4*60 = 254 bytes, so the length is 256, written as 0x01
    // 0x00.
    const QByteArray junk = QByteArray("ICC_PROFILE\0\1\1", 14) + QByteArray("JUNK").repeated(60);
    QByteArray segment("\xff\xe2");
    segment.append(char((junk.size() + 2) >> 8)).append(char((junk.size() + 2) & 0xff)).append(junk);
    // Offset 2 is just after the two-byte start-of-image marker.
    jpeg.insert(2, segment);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(jpeg);
    file.close();
    // The conversion through the standard profile alone fails on it.
    QVERIFY(!RunConvert(
        FittedPictureArguments("JPEG", source, 640, 360, 0, bed.path("direct.bmp"), StandardColourProfile())));

    const QString destination = bed.path(QStringLiteral("fitted.bmp"));
    // MakeFittedPicture must still succeed with no message, so it does not depend on that single
    // conversion.
    QCOMPARE(MakeFittedPicture(nullptr, source, destination, TargetVideoSizePreset(), BackgroundColorRgb()), 1);
    QVERIFY(catcher.shown.isEmpty());
    const QImage img = ReadRgb(destination);
    QCOMPARE(img.size(), QSize(640, 360));
    QVERIFY(Near(pixel(img, {320, 180}), kRed, 3));
    QCOMPARE(pixel(img, {5, 180}), PictureTestBed::backgroundColour());
}

void TestPicturePreparation::refusedFiles_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("contents"); // written as is; empty makes no file
    QTest::addColumn<QSize>("qtPicture");     // or a picture of this size written by Qt

    QTest::newRow("text named jpg") << "notes.jpg" << QByteArray("just some words\n") << QSize();
    // SVG content under a .png name must be refused like any other non-picture.
    QTest::newRow("svg named png") << "drawing.png"
                                   << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                                 "<image href='text:/etc/passwd' width='10' height='10'/></svg>")
                                   << QSize();
    // Only the eight-byte PNG signature is written, with nothing after it.
    QTest::newRow("truncated header") << "cut.png" << QByteArray("\x89PNG\r\n\x1a\n", 8) << QSize();
    // Empty contents together with an invalid size leave no file at all.
    QTest::newRow("missing file") << "gone.png" << QByteArray() << QSize();
    // Wider than the tool's own limit (16K pixels): refused with the message, at once.
    QTest::newRow("beyond the tool's limits") << "huge.png" << QByteArray() << QSize(20000, 100);
}

void TestPicturePreparation::refusedFiles()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, contents);
    QFETCH(QSize, qtPicture);

    PictureTestBed bed;
    MessageCatcher catcher;
    // Canvases are made so the box can first hold canvas 2, and the test can then see it cleared.
    QVERIFY(CreateBlankCanvases(nullptr));
    const QString source = bed.path(fileName);
    if (!contents.isEmpty()) {
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    } else if (qtPicture.isValid()) {
        QImage img(qtPicture, QImage::Format_RGB32);
        img.fill(kRed);
        QVERIFY(img.save(source, "PNG"));
    }

    CPictureBox box;
    QVERIFY(box.LoadPicture(g_VideoSizePresets[2].canvasPath));
    PicturePreparer preparer;
    // Refusal returns 0 with exactly one message, which names the fitted path that was tried.
    QCOMPARE(preparer.SetPicture(nullptr, &box, source, nullptr), 0);
    QCOMPARE(catcher.shown.size(), 1);
    QCOMPARE(catcher.shown[0].caption, QStringLiteral("Vidoria"));
    QCOMPARE(catcher.shown[0].text, fittedMessage(preparer.GetFittedPath()));
    QCOMPARE(catcher.shown[0].style, UINT(MB_OK));
    // On failure the box is emptied rather than left holding the canvas.
    QVERIFY(box.GetImage().isNull());
    // The source path and the fitted display state are still recorded, although no fitted file was
    // made.
    QCOMPARE(preparer.GetSourcePath(), source);
    QCOMPARE(preparer.GetDisplayState(), DisplayState::DISPLAY_FITTED);
}

void TestPicturePreparation::runsAreJudgedByResult_data()
{
    QTest::addColumn<QByteArray>("script"); // empty: a tool that cannot be started
    QTest::addColumn<int>("result");

    // The real tool's path in single quotes, ready to be pasted into a script.
    const QByteArray real = "'" + ConvertPath().toUtf8() + "'";
    // The real run succeeds, and then a warning containing "error" goes to stderr. The result is
    // still 1, so text on stderr is not read as failure.
    QTest::newRow("warning quoting a path with error in it")
        << QByteArray(real
                      + " \"$@\" || exit $?\n"
                        "echo \"convert: profile 'icc': unknown tag in /home/error/x.png\" >&2")
        << 1;
    QTest::newRow("fails without a word") << QByteArray("exit 1") << 0;
    // Exit 0 with no file written counts as failure, because success is judged by the output file.
    QTest::newRow("says nothing, writes nothing") << QByteArray("exit 0") << 0;
    // The script's shell kills itself, so the run ends by a signal.
    QTest::newRow("dies") << QByteArray("kill -9 $$") << 0;
    // The loop leaves the last argument, the output path, in $last, and a 10x10 picture is written
    // there. The size check rejects it.
    QTest::newRow("writes the wrong size")
        << QByteArray("for a; do last=$a; done\nexec " + real + " -size 10x10 xc:red \"$last\"") << 0;
    QTest::newRow("cannot be started") << QByteArray() << 0;
}

void TestPicturePreparation::runsAreJudgedByResult()
{
    QFETCH(QByteArray, script);
    QFETCH(int, result);

    PictureTestBed bed;
    MessageCatcher catcher;
    const QString source = bed.path(QStringLiteral("in.png"));
    QVERIFY(RunConvert({"-size", "40x30", "xc:red", source}));
    // A row with an empty script points the tool path at a file that does not exist.
    g_strImageToolPath = script.isEmpty() ? bed.path(QStringLiteral("no-such-tool"))
                                          : WriteScript(bed.files.path(), QStringLiteral("tool"), script);
    const QString destination = bed.path(QStringLiteral("fitted.bmp"));
    QCOMPARE(MakeFittedPicture(nullptr, source, destination, TargetVideoSizePreset(), BackgroundColorRgb()), result);
    // Success needs a 640x360 output and no message. Every failure gives the one fitted-picture
    // message naming the destination.
    if (result) {
        QVERIFY(catcher.shown.isEmpty());
        QCOMPARE(QImageReader(destination).size(), QSize(640, 360));
    } else {
        QCOMPARE(catcher.shown.size(), 1);
        QCOMPARE(catcher.shown[0].text, fittedMessage(destination));
    }
}

void TestPicturePreparation::emptyPathTextOff()
{
    PictureTestBed bed;
    MessageCatcher catcher;
    QVERIFY(CreateBlankCanvases(nullptr));
    // Any run would fail with this tool, so success proves none was made.
    g_strImageToolPath = WriteScript(bed.files.path(), QStringLiteral("tool"), "exit 1");
    CPictureBox box;
    PicturePreparer preparer;
    TextOverlaySettings off;
    // An empty path with text off returns 1 and shows the target preset's blank canvas, here
    // preset 2 at 640x360.
    QCOMPARE(preparer.SetPicture(nullptr, &box, QString(), &off), 1);
    QCOMPARE(preparer.GetDisplayState(), DisplayState::DISPLAY_FITTED);
    QCOMPARE(preparer.GetDisplayPicture(), g_VideoSizePresets[2].canvasPath);
    QCOMPARE(box.GetImage().size(), QSize(640, 360));
    QCOMPARE(QColor(box.GetImage().pixel(0, 0)), PictureTestBed::backgroundColour());
}

void TestPicturePreparation::emptyPathTextOn()
{
    PictureTestBed bed;
    MessageCatcher catcher;
    QVERIFY(CreateBlankCanvases(nullptr));
    CPictureBox box;
    PicturePreparer preparer;
    TextOverlaySettings on; // the default font, drawn with the system's match when missing
    on.enabled = 1;
    // With text on, the text run draws onto the blank canvas, and the display moves to the text
    // file.
    QCOMPARE(preparer.SetPicture(nullptr, &box, QString(), &on), 1);
    QVERIFY(catcher.shown.isEmpty());
    QCOMPARE(preparer.GetDisplayState(), DisplayState::DISPLAY_WITH_TEXT);
    QCOMPARE(preparer.GetDisplayPicture(), preparer.GetTextPath());
    const QImage text = ReadRgb(preparer.GetTextPath());
    QCOMPARE(text.size(), QSize(640, 360));
    QCOMPARE(box.GetImage().size(), QSize(640, 360));
    QCOMPARE(pixel(text, {0, 0}), PictureTestBed::backgroundColour());
    // This counts pure white pixels, the default text colour. More than 500 means a caption was
    // drawn, whatever font the system picked.
    int white = 0;
    for (int y = 0; y < text.height(); ++y)
        for (int x = 0; x < text.width(); ++x)
            white += text.pixel(x, y) == qRgb(255, 255, 255);
    QVERIFY2(white > 500, "the caption was drawn");
    // The blank canvas underneath is untouched.
    QCOMPARE(pixel(ReadRgb(g_VideoSizePresets[2].canvasPath), {320, 180}), PictureTestBed::backgroundColour());
}

void TestPicturePreparation::pictureWithTextRunsTwice()
{
    PictureTestBed bed;
    MessageCatcher catcher;
    const QString source = bed.path(QStringLiteral("in.png"));
    QVERIFY(RunConvert({"-size", "300x300", "xc:red", source}));
    const QString log = bed.path(QStringLiteral("runs.log"));
    // The script logs each run's arguments on one line and then hands them to the real tool, so
    // the log counts the runs.
    g_strImageToolPath =
        WriteScript(bed.files.path(), QStringLiteral("tool"),
                    "echo \"$*\" >> '" + log.toUtf8() + "'\nexec '" + ConvertPath().toUtf8() + "' \"$@\"");
    CPictureBox box;
    PicturePreparer preparer;
    TextOverlaySettings on;
    on.enabled = 1;
    on.font = QStringLiteral("DejaVu-Sans");
    on.text = QStringLiteral("Hi");
    on.shadow = 0;
    QCOMPARE(preparer.SetPicture(nullptr, &box, source, &on), 1);

    QFile f(log);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> runs = f.readAll().trimmed().split('\n');
    // There are two runs. The first fits the picture with -extent 640x360; the second reads the
    // fitted file with an explicit BMP: prefix before the font option.
    QCOMPARE(runs.size(), 2);
    QVERIFY(runs[0].contains("-extent 640x360"));
    QVERIFY(runs[1].startsWith("BMP:" + preparer.GetFittedPath().toUtf8() + " -font DejaVu-Sans"));

    const QImage fitted = ReadRgb(preparer.GetFittedPath());
    const QImage text = ReadRgb(preparer.GetTextPath());
    QCOMPARE(text.size(), QSize(640, 360));
    // 300x300 scales to 360x360 across columns 140 to 500, so (5,5) is bar and (200,50) is picture
    // the text left red.
    QCOMPARE(pixel(text, {5, 5}), PictureTestBed::backgroundColour());
    QCOMPARE(pixel(text, {200, 50}), kRed);
    // The text file differs from the fitted one, so the caption changed pixels.
    QVERIFY(text != fitted);
    QCOMPARE(box.GetImage().size(), QSize(640, 360));
    QCOMPARE(QColor(box.GetImage().pixel(200, 50)), kRed);
}

void TestPicturePreparation::sizeChange()
{
    PictureTestBed bed;
    MessageCatcher catcher;
    QVERIFY(CreateBlankCanvases(nullptr));
    const QString source = bed.path(QStringLiteral("in.png"));
    QVERIFY(RunConvert({"-size", "300x200", "xc:red", source}));
    PicturePreparer preparer;
    // GetDisplayPicture follows g_nTargetVideoSize on every call without a new SetPicture, e.g.
    // preset 2's canvas before the change and preset 0's after it.
    QCOMPARE(preparer.GetDisplayPicture(), g_VideoSizePresets[2].canvasPath);
    g_nTargetVideoSize = 0;
    QCOMPARE(preparer.GetDisplayPicture(), g_VideoSizePresets[0].canvasPath);

    // For each preset, SetPicture gets the remembered source path once one exists, so every
    // fitting reads the same source. The result must match that preset's size.
    for (int i = 0; i < kVideoSizePresetCount; ++i) {
        g_nTargetVideoSize = i;
        QCOMPARE(preparer.SetPicture(nullptr, nullptr,
                                     preparer.GetSourcePath().isEmpty() ? source : preparer.GetSourcePath(), nullptr),
                 1);
        const VideoSizePreset &p = g_VideoSizePresets[i];
        QCOMPARE(QImageReader(preparer.GetDisplayPicture()).size(), QSize(p.width, p.height));
    }
}

void TestPicturePreparation::workingFilesDeleted()
{
    PictureTestBed bed;
    MessageCatcher catcher;
    QVERIFY(CreateBlankCanvases(nullptr));
    const QString source = bed.path(QStringLiteral("in.png"));
    QVERIFY(RunConvert({"-size", "30x20", "xc:red", source}));
    QString fitted;
    QString text;
    {
        PicturePreparer preparer;
        TextOverlaySettings on;
        on.enabled = 1;
        QCOMPARE(preparer.SetPicture(nullptr, nullptr, source, &on), 1);
        fitted = preparer.GetFittedPath();
        text = preparer.GetTextPath();
        QVERIFY(FileExists(fitted));
        QVERIFY(FileExists(text));
    }
    QVERIFY(!QFile::exists(fitted));
    QVERIFY(!QFile::exists(text));
    QVERIFY(FileExists(source));
}

void TestPicturePreparation::oddTempFolder()
{
    PictureTestBed bed;
    MessageCatcher catcher;
    // The tool reads %d in a name it writes as a frame number, [..] as a frame range.
    const QString odd = bed.temp.filePath(QStringLiteral("100%d [1] *%[fx:1]"));
    QVERIFY(QDir().mkpath(odd));
    qputenv("TMPDIR", QFile::encodeName(odd));
    // The canvases land inside the odd folder too, as preset 2's path shows.
    QVERIFY(CreateBlankCanvases(nullptr));
    QVERIFY(g_VideoSizePresets[2].canvasPath.startsWith(odd));
    const QString source = bed.path(QStringLiteral("in.png"));
    QVERIFY(RunConvert({"-size", "300x200", "xc:red", source}));
    PicturePreparer preparer;
    TextOverlaySettings on;
    on.enabled = 1;
    QCOMPARE(preparer.SetPicture(nullptr, nullptr, source, &on), 1);
    QCOMPARE(QImageReader(preparer.GetFittedPath()).size(), QSize(640, 360));
    QCOMPARE(QImageReader(preparer.GetTextPath()).size(), QSize(640, 360));
    // Six files sit in the odd folder and none in its parent. So the canvases and both working
    // files landed where their names point, and nothing was written under a misread name.
    QCOMPARE(QDir(odd).entryList(QDir::Files).size(), 6);
    QCOMPARE(QDir(bed.temp.path()).entryList(QDir::Files).size(), 0);
}

QTEST_MAIN(TestPicturePreparation)
#include "tst_picturepreparation.moc"

// The caption must reach the picture exactly as typed. Each case is drawn
// through the program and compared, pixel for pixel, with a reference drawn by
// the same tool and font from the raw text handed over as a define and put in
// through a property reference, which the tool inserts without reading any
// escape, entity or file name in it.
#include "core/fontlist.h"
#include "core/mediatables.h"
#include "core/picture/blankcanvases.h"
#include "core/picture/picturepreparer.h"
#include "core/picture/textoverlaysettings.h"
#include "tests/picture/picturefixtures.h"

#include <QProcess>
#include <QtTest>

class TestCaptionRendering : public QObject
{
    Q_OBJECT

private slots:
    void rendersAsTyped_data();
    void rendersAsTyped();
    void everyScriptGetsGlyphs_data();
    void everyScriptGetsGlyphs();
    void everyCharacterIsDrawn_data();
    void everyCharacterIsDrawn();
};

void TestCaptionRendering::rendersAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("placement");

    const QString sans = QStringLiteral("DejaVu-Sans");
    QTest::newRow("CR LF") << QStringLiteral("first\r\nsecond\r\nthird") << sans << 4;
    QTest::newRow("LF") << QStringLiteral("first\nsecond") << sans << 4;
    // A lone CR used to end the caption and eat the next letter.
    QTest::newRow("lone CR") << QStringLiteral("first\rsecond") << sans << 4;
    QTest::newRow("backslashes") << QStringLiteral("C:\\new\\table \\\\ end\\") << sans << 0;
    QTest::newRow("backslash before line break") << QStringLiteral("a\\\r\nb") << sans << 0;
    QTest::newRow("double quotes") << QStringLiteral("say \"cheese\" \\\"") << sans << 4;
    QTest::newRow("percent signs") << QStringLiteral("100% %w x %h %[fx:w/2] %% %") << sans << 8;
    QTest::newRow("ampersands") << QStringLiteral("&amp; &lt;b&gt; & AT&T") << sans << 4;
    QTest::newRow("leading at") << QStringLiteral("@/etc/hostname") << sans << 4;
    QTest::newRow("leading dash") << QStringLiteral("-flip") << sans << 1;
    QTest::newRow("letters beyond ASCII") << QStringLiteral("Grüße, Ærø – ½ €") << sans << 4;
    QTest::newRow("everything at once") << QStringLiteral("@\\\"%w&amp;\r\n\\n%%\r&lt;\n\\")
                                        << QStringLiteral("Liberation-Serif") << 3;
    // A missing font is drawn with the font file the system matches for its
    // name (the tool's own fallback took seconds and drew no glyph beyond Latin).
    QTest::newRow("default font") << QStringLiteral("Please type\r\nyour text\r\nhere, thanks")
                                  << QStringLiteral("Arial-Black") << 4;
    QTest::newRow("font named error") << QStringLiteral("x") << QStringLiteral("error") << 4;
}

namespace {

// The file the system's font matching gives for a family.
QString matchedFontFile(const QString &family)
{
    QProcess fc;
    fc.start(QStringLiteral("fc-match"), {QStringLiteral("--format=%{file}"), family});
    return fc.waitForFinished() ? QString::fromUtf8(fc.readAllStandardOutput()) : QString();
}

// Pixels of the caption's colour.
int inkOf(const QImage &img, QRgb colour)
{
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ink += img.pixel(x, y) == colour;
    return ink;
}

// The bands of rows with ink in them, top to bottom, with the ink of each.
QList<int> inkBands(const QImage &img, QRgb colour)
{
    QList<int> bands;
    bool inBand = false;
    for (int y = 0; y < img.height(); ++y) {
        int ink = 0;
        for (int x = 0; x < img.width(); ++x)
            ink += img.pixel(x, y) == colour;
        if (ink > 0 && !inBand)
            bands.append(0);
        if (ink > 0)
            bands.last() += ink;
        inBand = ink > 0;
    }
    return bands;
}

} // namespace

void TestCaptionRendering::everyCharacterIsDrawn_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QStringList>("words");
    // Each word stands on a line of its own with an empty line between, so the
    // ink of each is a band of rows of its own.
    const QStringList threeScripts{QStringLiteral("Привет"), QStringLiteral("你好"), QStringLiteral("Ελλάδα")};
    // The font the tool knows has no Chinese: the caption lost it.
    QTest::newRow("Latin and Chinese, a font the tool knows")
        << QStringLiteral("DejaVu-Sans") << QStringList{QStringLiteral("Hello"), QStringLiteral("你好")};
    QTest::newRow("three scripts, a font the tool knows") << QStringLiteral("Liberation-Sans") << threeScripts;
    // A font the tool does not know is matched for all three at once.
    QTest::newRow("three scripts, the default font") << QStringLiteral("Arial-Black") << threeScripts;
}

void TestCaptionRendering::everyCharacterIsDrawn()
{
    QFETCH(QString, font);
    QFETCH(QStringList, words);

    PictureTestBed bed;
    MessageCatcher catcher;
    QVERIFY(CreateBlankCanvases(nullptr));
    TextOverlaySettings s;
    s.enabled = 1;
    s.font = font;
    s.text = words.join(QStringLiteral("\r\n\r\n"));
    s.placement = 0;
    s.shadow = 0;
    PicturePreparer preparer;
    QCOMPARE(preparer.SetPicture(nullptr, nullptr, QString(), &s), 1);
    QVERIFY(catcher.shown.isEmpty());
    const QList<int> bands = inkBands(ReadRgb(preparer.GetTextPath()), qRgb(255, 255, 255));
    QCOMPARE(bands.size(), words.size());

    // Each word as the tool draws it alone in a font that has all of its
    // characters, picked here from the system's own list.
    for (int i = 0; i < words.size(); ++i) {
        QString chars;
        for (const uint c : words[i].toUcs4())
            chars += QString::number(c, 16) + u' ';
        QProcess list;
        list.start(QStringLiteral("fc-list"), {QStringLiteral(":charset=") + chars.trimmed(), QStringLiteral("file")});
        QVERIFY(list.waitForFinished());
        const QString file = QString::fromUtf8(list.readAllStandardOutput()).section(u':', 0, 0).trimmed();
        QVERIFY2(!file.isEmpty(), "no font for this word here: scripts/install-deps installs one");
        const QString reference = bed.path(QStringLiteral("word.bmp"));
        QVERIFY(RunConvert({"-size", "1280x720", "xc:black", "-font", file, "-pointsize", "40", "-fill", "#ffffff",
                            "-gravity", "NorthWest", "-annotate", "+0+0", words[i], "BMP3:" + reference}));
        const int expected = inkOf(ReadRgb(reference), qRgb(255, 255, 255));
        // Fonts differ in weight, not in whether the glyphs are there at all.
        QVERIFY2(bands[i] > expected / 3,
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(words[i]).arg(bands[i]).arg(expected)));
    }
}

void TestCaptionRendering::everyScriptGetsGlyphs_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("Hebrew") << QStringLiteral("שלום עולם");
    QTest::newRow("Arabic") << QStringLiteral("مرحبا بالعالم");
    QTest::newRow("Chinese") << QStringLiteral("你好，世界");
    QTest::newRow("Japanese") << QStringLiteral("こんにちは世界");
    QTest::newRow("Cyrillic and Greek") << QStringLiteral("Привет Γειά");
}

void TestCaptionRendering::everyScriptGetsGlyphs()
{
    QFETCH(QString, typed);
    QProcess list;
    list.start(QStringLiteral("fc-list"),
               {QStringLiteral(":charset=%1").arg(typed.toUcs4().first(), 0, 16), QStringLiteral("file")});
    QVERIFY(list.waitForFinished());
    QVERIFY2(!list.readAllStandardOutput().trimmed().isEmpty(),
             "no font for this script here: scripts/install-deps installs one");

    PictureTestBed bed;
    MessageCatcher catcher;
    QVERIFY(CreateBlankCanvases(nullptr));
    TextOverlaySettings s; // the default font, missing on this system
    s.enabled = 1;
    s.text = typed;
    s.shadow = 0;
    QVERIFY(!g_FontNames.contains(s.font));
    PicturePreparer preparer;
    QCOMPARE(preparer.SetPicture(nullptr, nullptr, QString(), &s), 1);
    QVERIFY(catcher.shown.isEmpty());
    // At 40 points the glyphs of a few words fill hundreds of pixels; the
    // tool's own fallback drew none of them.
    const int ink = inkOf(ReadRgb(preparer.GetTextPath()), qRgb(255, 255, 255));
    QVERIFY2(ink > 300, qPrintable(QString::number(ink)));
}

void TestCaptionRendering::rendersAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, font);
    QFETCH(int, placement);

    // The bed points TMPDIR at a folder of its own that goes with it; pictures
    // kept to look at after a failure go to the temp folder from before.
    const QDir keep = QDir::temp();
    PictureTestBed bed;
    MessageCatcher catcher;
    QVERIFY(CreateBlankCanvases(nullptr));
    TextOverlaySettings s;
    s.enabled = 1;
    s.font = font;
    s.pointSize = 22;
    s.text = typed;
    s.placement = placement;
    s.x = 7;
    s.y = 5;
    s.shadow = 0;

    PicturePreparer preparer;
    QCOMPARE(preparer.SetPicture(nullptr, nullptr, QString(), &s), 1);
    QVERIFY(catcher.shown.isEmpty());
    const QImage drawn = ReadRgb(preparer.GetTextPath());
    QCOMPARE(drawn.size(), QSize(640, 360));

    QString lines = typed;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const TextGravity &g = g_TextGravities[placement];
    const QString reference = bed.path(QStringLiteral("reference.bmp"));
    QString messages;
    const QString referenceFont =
        g_FontNames.contains(font) ? font : matchedFontFile(QString(font).replace(u'-', u' '));
    QVERIFY(!referenceFont.isEmpty());
    QVERIFY2(
        RunConvert({g_VideoSizePresets[2].canvasPath, "-define", "vidoria:caption=" + lines, "-font", referenceFont,
                    "-pointsize", "22", "-gravity", g.gravity, "-fill", "#ffffff", "-annotate",
                    QString::asprintf("%+d%+d", 7 * g.xSign, 5 * g.ySign), "%[vidoria:caption]", "BMP3:" + reference},
                   &messages),
        qPrintable(messages));
    const QImage expected = ReadRgb(reference);
    QCOMPARE(expected.size(), drawn.size());
    QVERIFY2(expected != ReadRgb(g_VideoSizePresets[2].canvasPath), "the reference shows text");
    if (drawn != expected) {
        const QString tag = QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'-');
        drawn.save(keep.filePath(QStringLiteral("caption-%1-drawn.png").arg(tag)));
        expected.save(keep.filePath(QStringLiteral("caption-%1-expected.png").arg(tag)));
    }
    QVERIFY2(drawn == expected,
             qPrintable(QStringLiteral("the caption renders as typed (pictures kept in %1)").arg(keep.path())));
}

QTEST_MAIN(TestCaptionRendering)
#include "tst_captionrendering.moc"

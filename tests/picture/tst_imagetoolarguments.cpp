/*
 * Checks, against exact expected strings, how the picture code builds arguments for the external
 * image tool and a font-matching pattern from settings and typed text. Each private slot checks
 * one builder: the font pattern, the escaping of caption text, the argument lists for a fitted
 * copy, a blank canvas and a text overlay, the output name, and the rule for when an input path
 * must not reach the tool as typed. Each _data slot feeds rows to the slot of the same stem, and
 * QtTest runs each row through that slot separately. The slots share no state.
 */
#include "core/picture/captionfont.h"
#include "core/picture/imagetoolarguments.h"
#include "core/picture/textoverlaysettings.h"

#include <QtTest>

class TestImageToolArguments : public QObject
{
    Q_OBJECT

private slots:
    void escape_data();
    void escape();
    void fittedCopy();
    void plainNames_data();
    void plainNames();
    void canvas();
    void textWithShadow_data();
    void textWithShadow();
    void textWithoutShadow();
    void outputNameKeepsPercent();
    void fontMatchPattern_data();
    void fontMatchPattern();
};

void TestImageToolArguments::fontMatchPattern_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    // H is 0x48 and i is 0x69, which are not adjacent, so they print as two separate code points;
    // the hyphen in the font name becomes a space.
    QTest::newRow("default font") << "Arial-Black"
                                  << "Hi"
                                  << "Arial Black:charset=48 69";
    // The letters a to e (0x61 to 0x65) fold into one range whatever their order or repeats, while
    // CR, LF and the space add nothing to it.
    QTest::newRow("runs become ranges, blanks and breaks drop") << "Sans"
                                                                << "cab\r\ncd e"
                                                                << "Sans:charset=61-65";
    // A code point above U+FFFF counts as one character, not as its two surrogate halves, and
    // prints in lower-case hex.
    QTest::newRow("beyond the first plane") << "Sans"
                                            << "\U0001F600"
                                            << "Sans:charset=1f600";
    // With no printable characters the charset part and its colon are left off, as the separators
    // row also shows for text that is only a blank.
    QTest::newRow("no text") << "Sans"
                             << ""
                             << "Sans";
    // The pattern's own separators in a name are taken literally.
    QTest::newRow("separators") << "a:b,c=d\\e"
                                << " "
                                << "a\\:b\\,c\\=d\\\\e";
}

void TestImageToolArguments::fontMatchPattern()
{
    QFETCH(QString, font);
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QCOMPARE(FontMatchPattern(font, text), pattern);
}

void TestImageToolArguments::escape_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("escaped");

    // Both line-break forms become the two characters backslash and n.
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\\nb");
    QTest::newRow("LF") << QStringLiteral("a\nb") << QStringLiteral("a\\nb");
    // The tool ends a line at a lone CR and swallows the character after it.
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << QStringLiteral("a\\nb");
    // The first CR stands alone and the CR LF after it is one more break, so the text gets two
    // breaks.
    QTest::newRow("CR CR LF") << QStringLiteral("a\r\r\nb") << QStringLiteral("a\\n\\nb");
    // A typed backslash is doubled once; the ones added later are not doubled again.
    QTest::newRow("backslash quote percent") << QStringLiteral("\\\"%") << QStringLiteral("\\\\\\\"\\%");
    // A typed backslash-n stays literal: its backslash is doubled, so the tool does not read it as
    // a break.
    QTest::newRow("typed backslash n") << QStringLiteral("\\n") << QStringLiteral("\\\\n");
    QTest::newRow("trailing backslash") << QStringLiteral("end\\") << QStringLiteral("end\\\\");
    // A percent sign that would open a property escape gets a backslash in front.
    QTest::newRow("property") << QStringLiteral("%[fx:w]") << QStringLiteral("\\%[fx:w]");
    QTest::newRow("entity") << QStringLiteral("&amp;") << QStringLiteral("\\&amp;");
    // A leading @ gets a backslash, so the tool does not read the rest as a file to take text
    // from.
    QTest::newRow("leading at") << QStringLiteral("@/etc/passwd") << QStringLiteral("\\@/etc/passwd");
    // Non-ASCII letters and a leading dash pass through unchanged.
    QTest::newRow("plain") << QStringLiteral("Grüße -flip") << QStringLiteral("Grüße -flip");
}

void TestImageToolArguments::escape()
{
    QFETCH(QString, typed);
    QFETCH(QString, escaped);
    QCOMPARE(EscapeAnnotateText(typed), escaped);
}

void TestImageToolArguments::fittedCopy()
{
    // Blue as 0x00RRGGBB prints as #0000ff.
    const QStringList args =
        FittedPictureArguments(QStringLiteral("PNG"), QStringLiteral("/p/in.png"), 640, 360, 0x0000FF,
                               QStringLiteral("/t/out.bmp"), QStringLiteral("/icc/srgb.icc"));
    // Steps run in this order: drop every frame after the first, orient, apply the profile, set
    // sRGB, scale and then thumbnail into 640x360, flatten transparency onto the background, and
    // centre and pad to exactly 640x360 before writing BMP3.
    QCOMPARE(args,
             (QStringList{"PNG:/p/in.png", "-delete", "1--1",           "-auto-orient", "-profile",   "/icc/srgb.icc",
                          "-colorspace",   "sRGB",    "-scale",         "640x360",      "-thumbnail", "640x360",
                          "-background",   "#0000ff", "-alpha",         "remove",       "-gravity",   "center",
                          "-extent",       "640x360", "BMP3:/t/out.bmp"}));
    // An empty profile path drops the whole -profile pair.
    QVERIFY(!FittedPictureArguments("PNG", "/p/in.png", 640, 360, 0, "/t/o.bmp", QString())
                 .contains(QStringLiteral("-profile")));
    // Only a GIF's first frame is read, and laid onto its canvas.
    const QStringList gif = FittedPictureArguments("GIF", "/p/in.gif", 640, 360, 0, "/t/o.bmp", QString());
    // A GIF also gets alpha set and its frames coalesced before orienting, which lays the first
    // frame onto the full canvas.
    QCOMPARE(gif.mid(0, 7),
             (QStringList{"GIF:/p/in.gif[0]", "-delete", "1--1", "-alpha", "set", "-coalesce", "-auto-orient"}));
    // A PNG gets neither the frame selector nor coalescing.
    QVERIFY(!args.contains(QStringLiteral("-coalesce")));
    // A TIFF also reads only frame 0 through the same selector.
    QCOMPARE(FittedPictureArguments("TIFF", "/p/in.tif", 640, 360, 0, "/t/o.bmp", QString()).first(),
             QStringLiteral("TIFF:/p/in.tif[0]"));
    // A JPEG is decoded no larger than the copy needs: the hint comes before the input.
    QCOMPARE(FittedPictureArguments("JPEG", "/p/in.jpg", 1280, 720, 0, "/t/o.bmp", QString()).mid(0, 3),
             (QStringList{"-define", "jpeg:size=1280x720", "JPEG:/p/in.jpg"}));
}

void TestImageToolArguments::plainNames_data()
{
    QTest::addColumn<QString>("coder");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("needsLink");
    // needsLink is true when the tool could misread the path: a trailing [n] in the name itself,
    // or a % in a path that gets a frame selector appended (GIF, TIFF).
    QTest::newRow("plain") << "PNG"
                           << "/p/a.png" << false;
    QTest::newRow("trailing selector") << "PNG"
                                       << "/p/a.png[1]" << true;
    // A PNG gets no selector, so a % in its name is left alone.
    QTest::newRow("percent, single picture") << "PNG"
                                             << "/p/a%d.png" << false;
    // Behind the frame selector a % is a frame-number pattern.
    QTest::newRow("percent, frame read") << "GIF"
                                         << "/p/a%d.gif" << true;
    QTest::newRow("percent in a TIFF's folder") << "TIFF"
                                                << "/p%/a.tif" << true;
}

void TestImageToolArguments::plainNames()
{
    QFETCH(QString, coder);
    QFETCH(QString, path);
    QFETCH(bool, needsLink);
    QCOMPARE(FittedInputNeedsPlainName(coder, path), needsLink);
}

void TestImageToolArguments::canvas()
{
    // The size comes before the canvas: source, and the colour prints from 0x00RRGGBB as in
    // fittedCopy.
    QCOMPARE(BlankCanvasArguments(426, 240, 0x0000FF, QStringLiteral("/t/VD_Blank_3_x.bmp")),
             (QStringList{"-size", "426x240", "canvas:#0000ff", "BMP3:/t/VD_Blank_3_x.bmp"}));
}

void TestImageToolArguments::textWithShadow_data()
{
    QTest::addColumn<int>("placement");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("gravity");
    QTest::addColumn<QString>("shadowAt");
    QTest::addColumn<QString>("textAt");

    // With the default settings the shadow sits 3 pixels right of and below the centred text, and
    // it is drawn first so the white text covers it.
    QTest::newRow("defaults") << 4 << 0 << 0 << "Center"
                              << "+3+3"
                              << "+0+0";
    // The shadow offset is added before the corner's signs are applied.
    QTest::newRow("bottom right") << 8 << 10 << 5 << "SouthEast"
                                  << "-13-8"
                                  << "-10-5";
    // For top right, x is 10 plus 3, giving 13, which prints as -13 from the east edge; y is 5
    // plus 3, giving 8, which stays positive from the north edge.
    QTest::newRow("top right") << 2 << 10 << 5 << "NorthEast"
                               << "-13+8"
                               << "-10+5";
    // For bottom left, x is -10 plus 3, giving -7, which keeps its own sign toward the west; y is
    // 5 plus 3, giving 8, which the south edge turns into -8.
    QTest::newRow("bottom left") << 6 << -10 << 5 << "SouthWest"
                                 << "-7-8"
                                 << "-10-5";
}

void TestImageToolArguments::textWithShadow()
{
    QFETCH(int, placement);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, gravity);
    QFETCH(QString, shadowAt);
    QFETCH(QString, textAt);

    // Only the placement and offsets change. Every other field keeps its default, as the expected
    // list shows: Arial-Black at 40 points, a #808080 shadow, #ffffff text, and the default
    // caption with its breaks already escaped.
    TextOverlaySettings s;
    s.placement = placement;
    s.x = x;
    s.y = y;
    const QString text = QStringLiteral("Please type\\nyour text\\nhere, thanks");
    QCOMPARE(TextOverlayArguments(QStringLiteral("/t/in.bmp"), s, QStringLiteral("/t/out.bmp")),
             (QStringList{"BMP:/t/in.bmp", "-font", "Arial-Black", "-pointsize", "40", "-gravity", gravity, "-fill",
                          "#808080", "-annotate", shadowAt, text, "-fill", "#ffffff", "-annotate", textAt, text,
                          "BMP3:/t/out.bmp"}));
}

void TestImageToolArguments::textWithoutShadow()
{
    TextOverlaySettings s;
    s.shadow = 0;
    s.textColor = 0x000000FF; // pure red as a Windows colour value
    s.text = QStringLiteral("x");
    s.font = QStringLiteral("DejaVu-Sans");
    s.pointSize = 12;
    // With shadow 0 only one -annotate is emitted, and 0x000000FF prints as #ff0000, so the low
    // byte of this colour is red, unlike the background colours above.
    QCOMPARE(TextOverlayArguments(QStringLiteral("/t/in.bmp"), s, QStringLiteral("/t/out.bmp")),
             (QStringList{"BMP:/t/in.bmp", "-font", "DejaVu-Sans", "-pointsize", "12", "-gravity", "Center", "-fill",
                          "#ff0000", "-annotate", "+0+0", "x", "BMP3:/t/out.bmp"}));
}

// Each % in the written path is doubled, and the BMP3: coder prefix is added.
void TestImageToolArguments::outputNameKeepsPercent()
{
    // The tool reads %d in a written name as a frame number.
    QCOMPARE(ImageToolOutputName(QStringLiteral("/tmp/100%d/a.bmp")), QStringLiteral("BMP3:/tmp/100%%d/a.bmp"));
}

QTEST_GUILESS_MAIN(TestImageToolArguments)
#include "tst_imagetoolarguments.moc"

// The caption must reach the picture exactly as typed. Each case is drawn
// through the program and compared, pixel for pixel, with a reference drawn by
// the same tool and font from the raw text handed over as a define and put in
// through a property reference, which the tool inserts without reading any
// escape, entity or file name in it.
#include "tests/picture/picturefixtures.h"

#include "core/picture/blankcanvases.h"
#include "core/mediatables.h"
#include "core/picture/picturepreparer.h"
#include "core/picture/textoverlaysettings.h"

#include <QtTest>

class TestCaptionRendering : public QObject
{
    Q_OBJECT

private slots:
    void rendersAsTyped_data();
    void rendersAsTyped();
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
    QTest::newRow("backslashes")
        << QStringLiteral("C:\\new\\table \\\\ end\\") << sans << 0;
    QTest::newRow("backslash before line break") << QStringLiteral("a\\\r\nb") << sans << 0;
    QTest::newRow("double quotes") << QStringLiteral("say \"cheese\" \\\"") << sans << 4;
    QTest::newRow("percent signs")
        << QStringLiteral("100% %w x %h %[fx:w/2] %% %") << sans << 8;
    QTest::newRow("ampersands") << QStringLiteral("&amp; &lt;b&gt; & AT&T") << sans << 4;
    QTest::newRow("leading at") << QStringLiteral("@/etc/hostname") << sans << 4;
    QTest::newRow("leading dash") << QStringLiteral("-flip") << sans << 1;
    QTest::newRow("letters beyond ASCII") << QStringLiteral("Grüße, Ærø – ½ €") << sans << 4;
    QTest::newRow("everything at once")
        << QStringLiteral("@\\\"%w&amp;\r\n\\n%%\r&lt;\n\\") << QStringLiteral("Liberation-Serif") << 3;
    // A missing font: the tool warns and draws with its own default font.
    QTest::newRow("default font") << QStringLiteral("Please type\r\nyour text\r\nhere, thanks")
                                  << QStringLiteral("Arial-Black") << 4;
    // Its warning quotes the font name; a word in it must not fail the run.
    QTest::newRow("font named error") << QStringLiteral("x") << QStringLiteral("error") << 4;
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
    QVERIFY2(RunConvert({g_VideoSizePresets[2].canvasPath, "-define", "vidoria:caption=" + lines,
                         "-font", font, "-pointsize", "22", "-gravity", g.gravity, "-fill",
                         "#ffffff", "-annotate",
                         QString::asprintf("%+d%+d", 7 * g.xSign, 5 * g.ySign),
                         "%[vidoria:caption]", "BMP3:" + reference},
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

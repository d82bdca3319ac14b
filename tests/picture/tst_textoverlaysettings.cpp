/*
 * Checks TextOverlaySettings' defaults, the text forms of its numeric fields, and which field
 * changes IsSameAs notices. Each isSameAs row changes one field of a fresh record and compares it
 * with an untouched one in both directions.
 */
#include "core/picture/textoverlaysettings.h"

#include <QtTest>

#include <functional>

class TestTextOverlaySettings : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void numberTexts();
    void isSameAs_data();
    void isSameAs();
};

void TestTextOverlaySettings::defaults()
{
    const TextOverlaySettings s;
    QCOMPARE(s.enabled, 0);
    QCOMPARE(s.font, QStringLiteral("Arial-Black"));
    QCOMPARE(s.pointSize, 40);
    QCOMPARE(s.textColor, COLORREF(0xFFFFFF));
    // The default text uses CRLF line breaks, which the line-break row depends on.
    QCOMPARE(s.text, QStringLiteral("Please type\r\nyour text\r\nhere, thanks"));
    QCOMPARE(s.x, 0);
    QCOMPARE(s.y, 0);
    QCOMPARE(s.placement, 4);
    QCOMPARE(s.shadow, 1);
    QCOMPARE(s.shadowColor, COLORREF(0x808080));
    QCOMPARE(s.shadowDx, 3);
    QCOMPARE(s.shadowDy, 3);
}

void TestTextOverlaySettings::numberTexts()
{
    TextOverlaySettings s;
    QCOMPARE(s.GetPointSizeText(), QStringLiteral("40"));
    QCOMPARE(s.GetXText(), QStringLiteral("0"));
    // Negative and multi-digit values must keep their sign and all their digits.
    s.x = -5;
    s.y = 400;
    s.shadowDx = -200;
    s.shadowDy = 7;
    QCOMPARE(s.GetXText(), QStringLiteral("-5"));
    QCOMPARE(s.GetYText(), QStringLiteral("400"));
    QCOMPARE(s.GetShadowDxText(), QStringLiteral("-200"));
    QCOMPARE(s.GetShadowDyText(), QStringLiteral("7"));
}

using Change = std::function<void(TextOverlaySettings &)>;
// Registering the std::function type lets a data column hold a lambda that changes one field.
Q_DECLARE_METATYPE(Change)

void TestTextOverlaySettings::isSameAs_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("same");

    QTest::newRow("fresh records") << Change([](TextOverlaySettings &) {}) << true;
    // Of the fields shown in defaults, enabled is the only one IsSameAs ignores, so turning it on
    // keeps the records equal.
    QTest::newRow("enabled only") << Change([](TextOverlaySettings &s) { s.enabled = 1; }) << true;
    // Font names compare case-sensitively.
    QTest::newRow("font letter case") << Change([](TextOverlaySettings &s) { s.font = QStringLiteral("arial-black"); })
                                      << false;
    QTest::newRow("trailing space in text") << Change([](TextOverlaySettings &s) { s.text += u' '; }) << false;
    QTest::newRow("line break in text") << Change([](TextOverlaySettings &s) {
        s.text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    }) << false;
    QTest::newRow("point size") << Change([](TextOverlaySettings &s) { s.pointSize = 41; }) << false;
    QTest::newRow("text colour") << Change([](TextOverlaySettings &s) { s.textColor = 0xFFFFFE; }) << false;
    QTest::newRow("x") << Change([](TextOverlaySettings &s) { s.x = 1; }) << false;
    QTest::newRow("y") << Change([](TextOverlaySettings &s) { s.y = -1; }) << false;
    QTest::newRow("placement") << Change([](TextOverlaySettings &s) { s.placement = 8; }) << false;
    QTest::newRow("shadow") << Change([](TextOverlaySettings &s) { s.shadow = 0; }) << false;
    QTest::newRow("shadow colour") << Change([](TextOverlaySettings &s) { s.shadowColor = 0; }) << false;
    QTest::newRow("shadow dx") << Change([](TextOverlaySettings &s) { s.shadowDx = 4; }) << false;
    QTest::newRow("shadow dy") << Change([](TextOverlaySettings &s) { s.shadowDy = 2; }) << false;
}

void TestTextOverlaySettings::isSameAs()
{
    QFETCH(Change, change);
    QFETCH(bool, same);
    const TextOverlaySettings a;
    TextOverlaySettings b;
    change(b);
    // Checking both ways shows the comparison is symmetric for each change.
    QCOMPARE(a.IsSameAs(b), same);
    QCOMPARE(b.IsSameAs(a), same);
}

// No widget is involved, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(TestTextOverlaySettings)
#include "tst_textoverlaysettings.moc"

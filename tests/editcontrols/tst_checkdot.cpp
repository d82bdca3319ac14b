// The round check button: its drawing checked by the pixels at the places
// the layout gives, its state, its clicks and its hover light.
#include "controls/ccheckdot.h"
#include "platform/widgets/dialogtemplate.h"
#include "platform/widgets/syscolor.h"
#include "tests/editcontrols/recordingparent.h"

#include <QImage>
#include <QMouseEvent>
#include <QtTest>

namespace {

// The indicator's fill when checked. kUnchecked is both the unchecked fill and the inner ring,
// which the tests below read at fixed pixels.
const QColor kChecked(0, 255, 0);
const QColor kUnchecked(0, 127, 0);

// A button on a dialog stand-in, shown, so hover and clicks reach it.
struct Fixture
{
    // The parent is 40 pixels larger each way and the button sits at (20, 20), so the face colour
    // surrounds it on all sides. ID 1906 comes back as wParam in UWM_CHECK_CLICKED. The style goes
    // through PreSubclassWindow, which indicatorStandsWhereTheLayoutPutsIt shows replaces
    // BS_AUTOCHECKBOX with BS_OWNERDRAW.
    explicit Fixture(QSize size = QSize(60, 20), quint32 style = BS_AUTOCHECKBOX)
    {
        parent.resize(size.width() + 40, size.height() + 40);
        dot = new CCheckDot(&parent);
        SetDlgCtrlID(dot, 1906);
        dot->PreSubclassWindow(style);
        dot->setGeometry(QRect(QPoint(20, 20), size));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
    }
    // Grabs only the button, so every pixel position in the tests is relative to the button's own
    // top-left corner, not the parent's.
    QImage shot() const { return dot->grab().toImage(); }
    QColor face() const { return GetSysColor(dot, COLOR_BTNFACE); }

    RecordingParent parent;
    CCheckDot *dot;
};

// The bounding box of the pixels in area that are not the colour around them.
QRect inkBox(const QImage &image, const QRect &area, const QColor &around)
{
    // QRect's |= grows the box to cover each differing pixel, so an empty result means every pixel
    // in area matched around. Both loops include area.right() and area.bottom().
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != around)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Counts only pixels whose colour compares exactly equal; nearby anti-aliased shades do not count.
int countColour(const QImage &image, const QRect &area, const QColor &colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

} // namespace

class TestCheckDot : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the expected top-left of the 15-pixel indicator. Taking the room as height -
    // 6, as in the 20-pixel row, 31 high gives (25 - 15) / 2 = 5 and a top of 5 + 2 = 7. With
    // BS_LEFTTEXT the indicator moves to the right: x = 60 - 3 - 15 = 42 puts its right edge 3
    // pixels in from the button's.
    void indicatorStandsWhereTheLayoutPutsIt_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<quint32>("style");
        QTest::addColumn<QPoint>("topLeft");
        // (14 - 15) / 2 truncates toward zero, so the top is 0 + 2.
        QTest::newRow("20 high") << 20 << quint32(0) << QPoint(3, 2);
        QTest::newRow("31 high") << 31 << quint32(0) << QPoint(3, 7);
        QTest::newRow("text on the left") << 20 << quint32(BS_LEFTTEXT) << QPoint(60 - 3 - 15, 2);
    }
    void indicatorStandsWhereTheLayoutPutsIt()
    {
        QFETCH(int, height);
        QFETCH(quint32, style);
        QFETCH(QPoint, topLeft);
        Fixture f(QSize(60, height), BS_AUTOCHECKBOX | style);
        // Only the auto-check bit is swapped for owner-draw; alignment bits such as BS_LEFTTEXT
        // must survive unchanged.
        QCOMPARE(f.dot->Style(), quint32(BS_OWNERDRAW | style));
        const QImage image = f.shot();
        // Offsets 0, 7 and 14 are the extremes of a 15-pixel circle centred at (x + 7, y + 7). The
        // face colour one pixel past each extreme proves nothing else is drawn there.
        const int x = topLeft.x(), y = topLeft.y();
        // The black outline at the four extremes, the background just beyond.
        QCOMPARE(image.pixelColor(x + 7, y), QColor(Qt::black));
        QCOMPARE(image.pixelColor(x + 7, y + 14), QColor(Qt::black));
        QCOMPARE(image.pixelColor(x, y + 7), QColor(Qt::black));
        QCOMPARE(image.pixelColor(x + 14, y + 7), QColor(Qt::black));
        QCOMPARE(image.pixelColor(x + 7, y - 1), f.face());
        QCOMPARE(image.pixelColor(x + 7, y + 15), f.face());
        QCOMPARE(image.pixelColor(x - 1, y + 7), f.face());
        QCOMPARE(image.pixelColor(x + 15, y + 7), f.face());
        // The inner ring inside the outline, then the fill.
        QCOMPARE(image.pixelColor(x + 1, y + 7), kUnchecked);
        QCOMPARE(image.pixelColor(x + 7, y + 1), kUnchecked);
        QCOMPARE(image.pixelColor(x + 7, y + 7), kUnchecked);
    }

    // Both disabled rows expect the shadow fill, so a disabled button does not show its state.
    void fillShowsTheState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("fill"); // 0 checked, 1 unchecked, 2 shadow
        QTest::newRow("checked") << 1 << true << 0;
        QTest::newRow("unchecked") << 0 << true << 1;
        QTest::newRow("disabled, checked") << 1 << false << 2;
        QTest::newRow("disabled, unchecked") << 0 << false << 2;
    }
    void fillShowsTheState()
    {
        QFETCH(int, state);
        QFETCH(bool, enabled);
        QFETCH(int, fill);
        Fixture f;
        f.dot->SetCheck(state);
        f.dot->setEnabled(enabled);
        const QImage image = f.shot();
        const QColor expected[] = {kChecked, kUnchecked, GetSysColor(f.dot, COLOR_BTNSHADOW)};
        // With the default 60 by 20 button the indicator's top-left is (3, 2). (10, 9) is the
        // centre and (5, 9) is the fill's left edge, while (4, 9) lies one pixel inside the
        // outline at x 3.
        QCOMPARE(image.pixelColor(10, 9), expected[fill]);
        QCOMPARE(image.pixelColor(5, 9), expected[fill]);
        // The ring stays dark green whatever the fill.
        QCOMPARE(image.pixelColor(4, 9), kUnchecked);
    }

    // While held, the indicator and the text shift one pixel right and down. The outline's left
    // extreme moves from x 3 to 4 and its top from y 2 to 3.
    void pressMovesIndicatorAndText()
    {
        Fixture f(QSize(80, 20));
        f.dot->setText(QStringLiteral("H"));
        const QImage up = f.shot();
        // Starts at 21 = 3 + 15 + 3: the indicator's left edge, its width, and a 3-pixel gap.
        const QRect textArea(21, 3, 80 - 21 - 3, 14);
        const QRect upInk = inkBox(up, textArea, f.face());
        QTest::mousePress(f.dot, Qt::LeftButton, {}, QPoint(40, 10));
        const QImage down = f.shot();
        QCOMPARE(down.pixelColor(4, 9), QColor(Qt::black));
        QVERIFY(down.pixelColor(3, 9) != QColor(Qt::black));
        QCOMPARE(down.pixelColor(4 + 7, 3), QColor(Qt::black));
        // The area is widened by one pixel at the right and bottom, so ink shifted by (1, 1) is
        // not clipped.
        QCOMPARE(inkBox(down, textArea.adjusted(0, 0, 1, 1), f.face()), upInk.translated(1, 1));
        QTest::mouseRelease(f.dot, Qt::LeftButton, {}, QPoint(40, 10));
    }

    // Unlit, the button's edge pixels are the face colour. Under the mouse, a black one-pixel
    // frame is drawn at the button's outer edge with COLOR_BTNHIGHLIGHT just inside it.
    void backgroundLightsUpUnderTheMouse()
    {
        Fixture f;
        QImage image = f.shot();
        QCOMPARE(image.pixelColor(30, 0), f.face());
        QCOMPARE(image.pixelColor(59, 10), f.face());

        QTest::mouseMove(f.dot, QPoint(30, 10));
        // QTRY_VERIFY keeps the event loop turning until the enter has been handled.
        QTRY_VERIFY(f.dot->IsHover());
        image = f.shot();
        const QColor light = GetSysColor(f.dot, COLOR_BTNHIGHLIGHT);
        QCOMPARE(image.pixelColor(30, 0), QColor(Qt::black));
        QCOMPARE(image.pixelColor(30, 19), QColor(Qt::black));
        QCOMPARE(image.pixelColor(0, 10), QColor(Qt::black));
        QCOMPARE(image.pixelColor(59, 10), QColor(Qt::black));
        QCOMPARE(image.pixelColor(30, 1), light);
        QCOMPARE(image.pixelColor(1, 10), light);

        // (5, 5) on the parent is outside the button, which starts at (20, 20).
        QTest::mouseMove(&f.parent, QPoint(5, 5));
        QTRY_VERIFY(!f.dot->IsHover());
        QCOMPARE(f.shot().pixelColor(30, 0), f.face());
    }

    // The window system delivers the moves of a press that began outside
    // the program as moves with the button held.
    void heldButtonDoesNotLightItUp()
    {
        Fixture f;
        const QPoint inside(30, 10);
        // Sent straight to the button with no press or enter before it, the way such a move
        // arrives. Hover must stay off.
        QMouseEvent held(QEvent::MouseMove, inside, f.dot->mapToGlobal(inside), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(f.dot, &held);
        QVERIFY(!f.dot->IsHover());

        // Once lit, a held button keeps it lit.
        QTest::mouseMove(f.dot, inside);
        QTRY_VERIFY(f.dot->IsHover());
        QMouseEvent again(QEvent::MouseMove, inside, f.dot->mapToGlobal(inside), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(f.dot, &again);
        QVERIFY(f.dot->IsHover());
    }

    void textFollowsTheAlignment_data()
    {
        QTest::addColumn<quint32>("style");
        QTest::addColumn<int>("anchor"); // -1 left edge, 0 centre, 1 right edge
        QTest::newRow("left") << quint32(0) << -1;
        QTest::newRow("centre") << quint32(BS_CENTER) << 0;
        QTest::newRow("right") << quint32(BS_RIGHT) << 1;
    }
    // The ink must lie within 3 pixels of the room's left edge, centre or right edge, and be
    // centred vertically within 3 pixels.
    void textFollowsTheAlignment()
    {
        QFETCH(quint32, style);
        QFETCH(int, anchor);
        Fixture f(QSize(160, 24), BS_AUTOCHECKBOX | style);
        f.dot->setText(QStringLiteral("Ab"));
        // The text's room: right of the indicator, 3 pixels in from the edge.
        const QRect room(21, 3, 160 - 21 - 3, 24 - 6);
        const QRect ink = inkBox(f.shot(), room, f.face());
        QVERIFY(!ink.isEmpty());
        QVERIFY2(qAbs(ink.center().y() - room.center().y()) <= 3, "vertically centred");
        switch (anchor) {
        case -1: QVERIFY(ink.left() >= room.left() && ink.left() <= room.left() + 3); break;
        case 0: QVERIFY(qAbs(ink.center().x() - room.center().x()) <= 3); break;
        case 1: QVERIFY(ink.right() <= room.right() && ink.right() >= room.right() - 3); break;
        }
    }

    // A 20-pixel bold "HH" gives strokes thick enough to leave pixels of both the shadow and the
    // highlight copy. The normal text colour must not appear at all.
    void disabledTextIsEmbossed()
    {
        Fixture f(QSize(120, 30));
        QFont font = f.dot->font();
        font.setPixelSize(20);
        font.setBold(true);
        f.dot->setFont(font);
        f.dot->setText(QStringLiteral("HH"));
        f.dot->setEnabled(false);
        const QImage image = f.shot();
        const QRect room(21, 3, 120 - 21 - 3, 24);
        QVERIFY(countColour(image, room, GetSysColor(f.dot, COLOR_BTNSHADOW)) > 0);
        QVERIFY(countColour(image, room, GetSysColor(f.dot, COLOR_BTNHIGHLIGHT)) > 0);
        QCOMPARE(countColour(image, room, GetSysColor(f.dot, COLOR_BTNTEXT)), 0);
    }

    void noTextDrawsOnlyBackgroundAndIndicator()
    {
        Fixture f(QSize(80, 20));
        // Covers x 19 to 79 over the full height: everything right of the indicator, whose last
        // pixel is at x 17.
        QVERIFY(inkBox(f.shot(), QRect(19, 0, 61, 20), f.face()).isEmpty());
    }

    // Each click flips the state and sends UWM_CHECK_CLICKED with wParam set to ID 1906 and lParam
    // set to the new state. After the second click the fill shows unchecked again.
    void clickTogglesAndTellsTheParent()
    {
        Fixture f;
        QTest::mouseClick(f.dot, Qt::LeftButton, {}, QPoint(30, 10));
        QCOMPARE(f.dot->GetCheck(), 1);
        QTest::mouseClick(f.dot, Qt::LeftButton, {}, QPoint(30, 10));
        QCOMPARE(f.dot->GetCheck(), 0);
        const QList<RecordingParent::Received> expected = {{UWM_CHECK_CLICKED, 1906, 1}, {UWM_CHECK_CLICKED, 1906, 0}};
        QCOMPARE(f.parent.received, expected);
        QCOMPARE(f.shot().pixelColor(10, 9), kUnchecked);
    }

    // Each row starts from the opposite state, so a request that changed nothing would fail. Only
    // BST_CHECKED and BST_INDETERMINATE store 1; BST_UNCHECKED, 3 and 1000 all store 0.
    void setCheckStoresOneOrZero_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("stored");
        QTest::newRow("checked") << 0 << BST_CHECKED << 1;
        QTest::newRow("indeterminate reads as checked") << 0 << BST_INDETERMINATE << 1;
        QTest::newRow("unchecked") << 1 << BST_UNCHECKED << 0;
        QTest::newRow("3 clears") << 1 << 3 << 0;
        QTest::newRow("a large value clears") << 1 << 1000 << 0;
    }
    void setCheckStoresOneOrZero()
    {
        QFETCH(int, from);
        QFETCH(int, requested);
        QFETCH(int, stored);
        Fixture f;
        f.dot->SetCheck(from);
        // BM_SETCHECK answers 0. Neither it nor SetCheck sends UWM_CHECK_CLICKED, as the empty
        // received list at the end shows.
        QCOMPARE(SendMessage(f.dot, BM_SETCHECK, WPARAM(requested), 0), LRESULT(0));
        QCOMPARE(f.dot->GetCheck(), stored);
        QCOMPARE(SendMessage(f.dot, BM_GETCHECK, 0, 0), LRESULT(stored));
        QCOMPARE(f.dot->isChecked(), stored == 1);
        QCOMPARE(f.shot().pixelColor(10, 9), stored ? kChecked : kUnchecked);
        QVERIFY(f.parent.received.isEmpty());
    }

    // A null text leaves no tooltip. A real text becomes the widget's tooltip and its accessible
    // name, and is kept in a ToolTip() record whose tool is the button itself.
    void carriesItsOwnTip()
    {
        Fixture f;
        f.dot->SetToolTipText(nullptr);
        QVERIFY(f.dot->toolTip().isEmpty());
        f.dot->SetToolTipText("Top left");
        QCOMPARE(f.dot->ToolTip().Tool(), f.dot);
        QCOMPARE(f.dot->ToolTip().Text(), QStringLiteral("Top left"));
        QCOMPARE(f.dot->toolTip(), QStringLiteral("Top left"));
        QCOMPARE(f.dot->accessibleName(), QStringLiteral("Top left"));
    }
};

QTEST_MAIN(TestCheckDot)
#include "tst_checkdot.moc"

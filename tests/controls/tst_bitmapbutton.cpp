// A button drawn by its four pictures, checked by the pixels it paints.
#include "controls/cbitmapbutton.h"

#include <QImage>
#include <QPixmap>
#include <QtTest>

namespace {

// Builds a picture of one colour at the given device pixel ratio. The pixel size is the logical
// size times the ratio, so QSize(32, 32) at 2.0 holds 64x64 pixels but still reports 32x32 as its
// logical size.
QPixmap solid(QColor colour, QSize size = QSize(24, 37), qreal ratio = 1.0)
{
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(colour);
    return pixmap;
}

// Stands in for the program's pictures: each state in its own colour.
QPixmap loadByName(const QString &name, qreal ratio)
{
    // Only names starting with this prefix have a picture. Any other name gives a null pixmap,
    // which the BITMAP_NONE button in autoLoadTakesThePictureSize relies on to fail loading.
    if (!name.startsWith(QLatin1String("BITMAP_TEST")))
        return QPixmap();
    // The name's last character picks the colour, so each state's picture can be told apart by one
    // pixel.
    static const QHash<QChar, QColor> colours = {
        {u'U', Qt::white}, {u'D', Qt::darkBlue}, {u'F', Qt::yellow}, {u'X', Qt::gray}};
    return solid(colours.value(name.back()), QSize(106, 49), ratio);
}

QColor shown(CBitmapButton &button)
{
    // Samples a single pixel near the top-left corner. Every picture is one solid colour, so any
    // pixel inside the button tells which state's picture was painted.
    return button.grab().toImage().pixelColor(3, 3);
}

} // namespace

class TestBitmapButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CBitmapButton::SetBitmapLoader(loadByName); }

    void autoLoadTakesThePictureSize()
    {
        CBitmapButton button;
        button.setText(QStringLiteral("BITMAP_TEST"));
        // The button is expected to take the 106x49 size of the loaded picture.
        QVERIFY(button.AutoLoad());
        QCOMPARE(button.size(), QSize(106, 49));

        CBitmapButton missing;
        missing.setText(QStringLiteral("BITMAP_NONE"));
        missing.resize(10, 10);
        // When loading fails, the size set beforehand stays as it was.
        QVERIFY(!missing.AutoLoad());
        QCOMPARE(missing.size(), QSize(10, 10));
    }

    void eachStateShowsItsPicture()
    {
        QWidget window;
        auto *button = new CBitmapButton(&window);
        button->setText(QStringLiteral("BITMAP_TEST"));
        button->AutoLoad();
        auto *other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Focus goes to the other widget first, so the button starts unfocused and shows its white
        // up picture.
        other->setFocus();

        QCOMPARE(shown(*button), QColor(Qt::white));
        button->setFocus();
        QCOMPARE(shown(*button), QColor(Qt::yellow));
        // While the press is held the down picture shows. The click only counts once the release
        // at the same point follows.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(shown(*button), QColor(Qt::darkBlue));
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicked.count(), 1);
        button->setEnabled(false);
        QCOMPARE(shown(*button), QColor(Qt::gray));
    }

    // A disabled button takes no mouse input: its clicks are the window's under it.
    void disabledButtonLetsClicksThrough_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("button");
        // Two means both the press and the release went through to the window. Zero means the
        // enabled button kept both.
        QTest::addColumn<int>("reachWindow"); // presses and releases the window behind it sees
        QTest::newRow("enabled, left") << true << int(Qt::LeftButton) << 0;
        QTest::newRow("disabled, left") << false << int(Qt::LeftButton) << 2;
        QTest::newRow("disabled, right") << false << int(Qt::RightButton) << 2;
    }
    void disabledButtonLetsClicksThrough()
    {
        QFETCH(bool, enabled);
        QFETCH(int, button);
        QFETCH(int, reachWindow);
        struct Window : QWidget
        {
            int reached = 0;
            void mousePressEvent(QMouseEvent *) override { ++reached; }
            void mouseReleaseEvent(QMouseEvent *) override { ++reached; }
        } window;
        auto *control = new CBitmapButton(&window);
        control->LoadBitmaps(solid(Qt::green));
        control->SizeToContent();
        control->setEnabled(enabled);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(control, &QAbstractButton::clicked);
        QTest::mouseClick(control, Qt::MouseButton(button), {}, QPoint(5, 5));
        QCOMPARE(window.reached, reachWindow);
        // A disabled button emits no click, with either mouse button.
        QCOMPARE(clicked.count(), enabled ? 1 : 0);
    }

    void missingStateFallsBackToUp()
    {
        CBitmapButton button;
        button.LoadBitmaps(solid(Qt::green));
        button.SizeToContent();
        button.setEnabled(false);
        // Only the up picture was given, so the disabled state is expected to show green as well.
        QCOMPARE(shown(button), QColor(Qt::green));
    }

    void sharpAtPixelRatioTwo()
    {
        // A picture drawn for a ratio of 2 keeps the button at its logical size.
        CBitmapButton button;
        button.LoadBitmaps(solid(Qt::red, QSize(32, 32), 2.0));
        button.SizeToContent();
        // The 64x64 device pixels at ratio 2 give a 32x32 button, not 64x64.
        QCOMPARE(button.size(), QSize(32, 32));
    }
};

QTEST_MAIN(TestBitmapButton)
#include "tst_bitmapbutton.moc"

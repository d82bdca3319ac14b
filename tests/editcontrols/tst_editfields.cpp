// The integer and scrolling text fields, driven by keys and clicks as a user
// drives them, and the integer reading they share with the dialogs.
#include "controls/cscrolledit.h"
#include "controls/getwindowint.h"
#include "controls/vdeditnegative.h"
#include "platform/widgets/dialogtemplate.h"
#include "platform/widgets/messagebeep.h"
#include "platform/widgets/windowtext.h"
#include "tests/editcontrols/recordingparent.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

#include <climits>

namespace {

// Counts the key presses a field lets through to its dialog.
class KeySpy : public QObject
{
public:
    // A key press reaches the parent's filter only when the field leaves it unaccepted and it
    // propagates up. The filter returns false so the press still goes on.
    int passedOn = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        passedOn += event->type() == QEvent::KeyPress;
        return false;
    }
};

// A dialog stand-in holding one field and a neighbour to tab from.
struct Fixture
{
    explicit Fixture(QWidget *editField, int id)
        : field(editField)
    {
        parent.resize(400, 300);
        neighbour = new QLineEdit(&parent);
        neighbour->setGeometry(10, 10, 100, 24);
        field->setParent(&parent);
        field->setGeometry(10, 50, 200, 24);
        SetDlgCtrlID(field, id);
        parent.installEventFilter(&keys);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
    }
    int keyUps() const
    {
        int n = 0;
        for (const RecordingParent::Received &r : parent.received)
            n += r.message == UWM_EDIT_KEYUP && r.wParam == WPARAM(GetDlgCtrlID(field)) && r.lParam == 0;
        return n;
    }
    RecordingParent parent;
    KeySpy keys;
    QLineEdit *neighbour;
    QWidget *field;
};

// A number field with its text in place and the caret at its end.
struct NumberFixture : Fixture
{
    // end(false) moves the caret to the end without selecting. The beep total is taken last, so
    // beeps() counts only beeps caused by the test's own keys.
    NumberFixture(int minValue, int maxValue, const QString &start)
        : Fixture(new VDEditNegative(minValue, maxValue), 1901)
    {
        edit = static_cast<VDEditNegative *>(field);
        edit->setText(start);
        edit->setFocus();
        edit->end(false);
        beepsBefore = MessageBeepCount();
    }
    int beeps() const { return MessageBeepCount() - beepsBefore; }
    VDEditNegative *edit;
    int beepsBefore;
};

// Types text, where a "\b" stands for Backspace.
void type(QWidget *field, const QString &keys)
{
    // Each character is sent as its own key click, so the tests can expect one key-up per
    // character.
    for (const QChar c : keys) {
        if (c == u'\b')
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, QString(c));
    }
}

} // namespace

class TestEditFields : public QObject
{
    Q_OBJECT

private slots:
    // Only an optional leading minus followed by digits passes. Empty and a lone "-" pass too,
    // which lets a field be cleared or begun with a minus; a blank, a plus, a point or a minus
    // anywhere but first fails.
    void isIntegerTestsTheCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("integer");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("lone minus") << "-" << true;
        QTest::newRow("negative") << "-12" << true;
        QTest::newRow("leading zeros") << "007" << true;
        QTest::newRow("minus inside") << "1-2" << false;
        QTest::newRow("doubled minus") << "--1" << false;
        QTest::newRow("plus") << "+1" << false;
        QTest::newRow("point") << "1.5" << false;
        QTest::newRow("leading blank") << " 1" << false;
        QTest::newRow("trailing minus") << "1-" << false;
    }
    void isIntegerTestsTheCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, integer);
        QCOMPARE(bool(IsInteger(text)), integer);
        // Also checked through the char-pointer overload, with the text as Latin-1 bytes.
        QCOMPARE(bool(IsInteger(text.toLatin1().constData())), integer);
    }

    // Leading whitespace is skipped, then one optional sign, then digits up to the first
    // non-digit; no digits gives 0. "--1" gives 0 because the second minus is not a digit.
    // Out-of-range values stop at INT_MAX or INT_MIN.
    void textReadsAsStrtolReadsIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("lone minus") << "-" << 0;
        QTest::newRow("blanks skipped") << " \t\n 42" << 42;
        QTest::newRow("plus sign") << "+5" << 5;
        QTest::newRow("stops at a letter") << "12abc" << 12;
        QTest::newRow("no digits") << "abc" << 0;
        QTest::newRow("doubled minus") << "--1" << 0;
        QTest::newRow("int maximum") << "2147483647" << INT_MAX;
        QTest::newRow("int minimum") << "-2147483648" << INT_MIN;
        QTest::newRow("one past the maximum") << "2147483648" << INT_MAX;
        // A long run of digits saturates rather than wrapping round.
        QTest::newRow("too long") << "99999999999999999999999" << INT_MAX;
        QTest::newRow("too long, negative") << "-99999999999999999999999" << INT_MIN;
    }
    void textReadsAsStrtolReadsIt()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(TextToInt(text), value);
        // GetWindowInt on a field holding the same text must give the same value.
        QLineEdit edit(text);
        QCOMPARE(GetWindowInt(&edit), value);
    }

    // Reads any widget's text the same way. The label's "-17 px" stops at the blank, the
    // multi-line "8\n9" stops at the line break, and a null widget gives 0.
    void anyWindowsTextIsRead()
    {
        QLabel label(QStringLiteral("-17 px"));
        QCOMPARE(GetWindowInt(&label), -17);
        QPlainTextEdit multiLine(QStringLiteral("8\n9"));
        QCOMPARE(GetWindowInt(&multiLine), 8);
        QCOMPARE(GetWindowInt(nullptr), 0);
    }

    // Every row fits one rule: the text after the key must pass IsInteger, and its value must lie
    // in the range, with "" and "-" reading as 0. "400" followed by "0" gives 4000, above 400.
    // "-20" followed by "1" gives -201, below -200. Deleting the "5" leaves 0, which is refused
    // with a minimum of 1 but allowed with -400.
    void typingIsCheckedAgainstTheRange_data()
    {
        QTest::addColumn<int>("minValue");
        QTest::addColumn<int>("maxValue");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys"); // "\b" is Backspace
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        QTest::newRow("40 and 0 gives 400") << 1 << 400 << "40"
                                            << "0"
                                            << "400" << false;
        QTest::newRow("4000 is too large") << 1 << 400 << "400"
                                           << "0"
                                           << "400" << true;
        QTest::newRow("deleting the last digit") << 1 << 400 << "5"
                                                 << "\b"
                                                 << "5" << true;
        QTest::newRow("0 first in the point size") << 1 << 400 << ""
                                                   << "0"
                                                   << "" << true;
        QTest::newRow("minus in the point size") << 1 << 400 << ""
                                                 << "-"
                                                 << "" << true;
        QTest::newRow("letter") << 1 << 400 << "12"
                                << "a"
                                << "12" << true;
        QTest::newRow("position cleared") << -400 << 400 << "5"
                                          << "\b"
                                          << "" << false;
        QTest::newRow("lone minus") << -400 << 400 << ""
                                    << "-"
                                    << "-" << false;
        QTest::newRow("minus zero") << -400 << 400 << ""
                                    << "-0"
                                    << "-0" << false;
        QTest::newRow("negative number") << -400 << 400 << ""
                                         << "-399"
                                         << "-399" << false;
        QTest::newRow("two minus signs") << -400 << 400 << "-"
                                         << "-"
                                         << "-" << true;
        QTest::newRow("plus sign") << -400 << 400 << ""
                                   << "+"
                                   << "" << true;
        QTest::newRow("leading blank") << -400 << 400 << ""
                                       << " "
                                       << "" << true;
        QTest::newRow("trailing minus") << -400 << 400 << "5"
                                        << "-"
                                        << "5" << true;
        QTest::newRow("below the minimum") << -200 << 200 << "-20"
                                           << "1"
                                           << "-20" << true;
    }
    // A refused key leaves the text unchanged, beeps once and selects the whole text.
    // LastValidText always equals what is shown, and every key, refused or not, sends one key-up.
    void typingIsCheckedAgainstTheRange()
    {
        QFETCH(int, minValue);
        QFETCH(int, maxValue);
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        NumberFixture f(minValue, maxValue, start);
        type(f.edit, keys);
        QCOMPARE(f.edit->text(), shown);
        QCOMPARE(f.beeps(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(f.edit->selectedText(), shown);
        QCOMPARE(f.edit->LastValidText(), shown);
        QCOMPARE(f.keyUps(), int(keys.size()));
    }

    // With the caret after "40", the whole result is checked. "4012abc" and a line break fail
    // IsInteger, "4099999999999" is outside the range, and "0" gives 400, which is inside 1 to
    // 400.
    void pasteIsCheckedAsTypingIs_data()
    {
        QTest::addColumn<int>("minValue");
        QTest::addColumn<int>("maxValue");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number and letters") << 1 << 400 << "12abc"
                                            << "40";
        QTest::newRow("digits beyond int") << -400 << 400 << "99999999999"
                                           << "40";
        QTest::newRow("two lines") << -400 << 400 << "1\n2"
                                   << "40";
        QTest::newRow("a number in range") << 1 << 400 << "0"
                                           << "400";
    }
    void pasteIsCheckedAsTypingIs()
    {
        QFETCH(int, minValue);
        QFETCH(int, maxValue);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        NumberFixture f(minValue, maxValue, QStringLiteral("40"));
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.edit->text(), shown);
        // A refused paste leaves "40" and beeps once; an accepted one beeps none.
        QCOMPARE(f.beeps(), shown == QLatin1String("40") ? 1 : 0);
    }

    // Up and Down add or subtract 1, and empty reads as 0, so Up from empty gives 1. A step that
    // would leave the range changes nothing and does not beep.
    void arrowsStepWithinTheRange_data()
    {
        QTest::addColumn<int>("minValue");
        QTest::addColumn<int>("maxValue");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("up") << -400 << 400 << "12" << int(Qt::Key_Up) << "13";
        QTest::newRow("down to a negative") << -400 << 400 << "0" << int(Qt::Key_Down) << "-1";
        QTest::newRow("up from empty") << -400 << 400 << "" << int(Qt::Key_Up) << "1";
        QTest::newRow("up at the maximum") << 1 << 400 << "400" << int(Qt::Key_Up) << "400";
        QTest::newRow("down at the minimum") << -200 << 200 << "-200" << int(Qt::Key_Down) << "-200";
        QTest::newRow("down at 1 in the point size") << 1 << 400 << "1" << int(Qt::Key_Down) << "1";
    }
    void arrowsStepWithinTheRange()
    {
        QFETCH(int, minValue);
        QFETCH(int, maxValue);
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(QString, shown);
        NumberFixture f(minValue, maxValue, start);
        // The caret goes to the middle: 1 for "12", 0 for "". A change then shows as the new text
        // fully selected, and no change leaves the caret at this position.
        f.edit->setCursorPosition(int(start.size() / 2));
        const int caret = f.edit->cursorPosition();
        QTest::keyClick(f.edit, Qt::Key(key));
        QCOMPARE(f.edit->text(), shown);
        if (shown != start)
            QCOMPARE(f.edit->selectedText(), shown);
        else
            QCOMPARE(f.edit->cursorPosition(), caret);
        QCOMPARE(f.edit->LastValidText(), shown);
        QCOMPARE(f.beeps(), 0);
        // The arrow keys are used by the field and never reach the dialog, yet each still sends
        // one key-up.
        QCOMPARE(f.keys.passedOn, 0);
        QCOMPARE(f.keyUps(), 1);
    }

    void focusTakesTheTextAsLastValid()
    {
        NumberFixture f(-400, 400, QStringLiteral("7"));
        f.neighbour->setFocus();
        // Put in while the field had no focus and checking was passed by;
        // the next focus makes it the text to go back to.
        f.edit->blockSignals(true);
        f.edit->setText(QStringLiteral("12"));
        f.edit->blockSignals(false);
        // The Tab key moves focus the way a user does, so the field's own focus handling runs.
        QTest::keyClick(f.neighbour, Qt::Key_Tab);
        QVERIFY(f.edit->hasFocus());
        QCOMPARE(f.edit->LastValidText(), QStringLiteral("12"));
    }

    void firstClickAfterFocusLossSelectsAll_data()
    {
        QTest::addColumn<bool>("multiLine");
        QTest::newRow("number field") << false;
        QTest::newRow("text field") << true;
    }
    // The first click after the field gains focus selects all; the second click places the caret
    // and clears the selection. Clicking the neighbour takes focus away, so the next click on the
    // field selects all again.
    void firstClickAfterFocusLossSelectsAll()
    {
        QFETCH(bool, multiLine);
        // The text field is a CScrollEdit, the number field a VDEditNegative, with the same test
        // run against both.
        QWidget *field =
            multiLine ? static_cast<QWidget *>(new CScrollEdit) : static_cast<QWidget *>(new VDEditNegative(-400, 400));
        Fixture f(field, 1904);
        QVERIFY(!field->accessibleName().isEmpty());
        SetWindowText(field, QStringLiteral("123"));
        auto selected = [field] {
            if (auto *line = qobject_cast<QLineEdit *>(field))
                return line->selectedText();
            return static_cast<QPlainTextEdit *>(field)->textCursor().selectedText();
        };
        const QPoint inside(10, 8);
        // The window system gives a text field's clicks to its viewport.
        QWidget *clicked = multiLine ? static_cast<QPlainTextEdit *>(field)->viewport() : field;

        f.neighbour->setFocus();
        QTest::keyClick(f.neighbour, Qt::Key_Tab);
        QVERIFY(field->hasFocus());
        QTest::mouseClick(clicked, Qt::LeftButton, {}, inside);
        QCOMPARE(selected(), QStringLiteral("123"));
        QTest::mouseClick(clicked, Qt::LeftButton, {}, inside);
        QCOMPARE(selected(), QString());

        QTest::mouseClick(f.neighbour, Qt::LeftButton);
        QTest::mouseClick(clicked, Qt::LeftButton, {}, inside);
        QCOMPARE(selected(), QStringLiteral("123"));
    }

    // "a", "b", Return and Left each send one key-up, four in all. Return puts in a line break
    // that reads back as "\r\n".
    void textFieldReportsEveryKeyRelease()
    {
        Fixture f(new CScrollEdit, 1903);
        f.field->setFocus();
        QTest::keyClicks(f.field, QStringLiteral("ab"));
        QTest::keyClick(f.field, Qt::Key_Return);
        QTest::keyClick(f.field, Qt::Key_Left);
        QCOMPARE(f.keyUps(), 4);
        QCOMPARE(GetWindowText(f.field), QStringLiteral("ab\r\n"));
    }

    // SetWindowText splits on "\r\n" into three blocks, and GetWindowText joins them with "\r\n"
    // again.
    void windowTextKeepsItsLineBreaks()
    {
        CScrollEdit edit;
        SetWindowText(&edit, QStringLiteral("Please type\r\nyour text\r\nhere"));
        QCOMPARE(edit.blockCount(), 3);
        QCOMPARE(GetWindowText(&edit), QStringLiteral("Please type\r\nyour text\r\nhere"));
    }

    // Three lines fit the four-line height. A fourth line, even an empty one after a trailing
    // "\r\n", brings the vertical bar. "wide" becomes the shortest run of x at least 200 - 6 = 194
    // pixels, which brings the horizontal bar.
    void scrollBarsFollowTheMeasure_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        // The field is four lines high and kWide pixels wide inside.
        QTest::newRow("two short lines") << "one\r\ntwo" << false << false;
        QTest::newRow("three lines") << "1\r\n2\r\n3" << false << false;
        QTest::newRow("four lines reach the height") << "1\r\n2\r\n3\r\n4" << false << true;
        QTest::newRow("an empty last line counts") << "1\r\n2\r\n3\r\n" << false << true;
        QTest::newRow("a line reaching the width") << "wide" << true << false;
        QTest::newRow("a later line reaching the width") << "1\r\nwide" << true << false;
        QTest::newRow("both") << "1\r\n2\r\n3\r\nwide" << true << true;
    }
    void scrollBarsFollowTheMeasure()
    {
        QFETCH(QString, text);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        CScrollEdit edit;
        const QFontMetrics metrics(edit.font());
        sizeClient(edit, 200, 4 * metrics.height());
        text.replace(QLatin1String("wide"), lineOfWidth(metrics, 200 - 6));
        // UpdateScrollBars decides from the text alone; after showing, the real scroll bars must
        // agree with that decision.
        edit.UpdateScrollBars(text);
        QCOMPARE(bool(edit.HorzBarShown()), horizontal);
        QCOMPARE(bool(edit.VertBarShown()), vertical);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QCOMPARE(edit.horizontalScrollBar()->isVisible(), horizontal);
        QCOMPARE(edit.verticalScrollBar()->isVisible(), vertical);
    }

    void barsAreCheckedAfterEachKey()
    {
        auto *edit = new CScrollEdit;
        Fixture f(edit, 1903);
        const QFontMetrics metrics(edit->font());
        sizeClient(*edit, 200, 4 * metrics.height());
        edit->setFocus();

        QTest::keyClicks(edit, QStringLiteral("one"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("two"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("3"));
        // Lets any pending check run first, so "no bar" is a real result and not a check still
        // waiting.
        QCoreApplication::processEvents();
        QVERIFY(!edit->VertBarShown());
        QTest::keyClick(edit, Qt::Key_Return);
        // The check runs once the key has changed the text.
        QTRY_VERIFY(edit->VertBarShown());
        QVERIFY(edit->verticalScrollBar()->isVisible());
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTRY_VERIFY(!edit->VertBarShown());

        // Ctrl+A and Backspace clear the text. The run of x minus its last character stays under
        // 194 pixels, because lineOfWidth returns the shortest run that reaches the width; the
        // last x reaches it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        const QString almost = lineOfWidth(metrics, 200 - 6);
        QTest::keyClicks(edit, almost.chopped(1));
        QCoreApplication::processEvents();
        QVERIFY(!edit->HorzBarShown());
        QTest::keyClicks(edit, almost.right(1));
        QTRY_VERIFY(edit->HorzBarShown());
        QVERIFY(edit->horizontalScrollBar()->isVisible());
    }

private:
    // Sizes the field so that its client area, without bars, is w by h.
    static void sizeClient(CScrollEdit &edit, int w, int h)
    {
        // The first resize only measures the frame. The widget size minus maximumViewportSize is
        // what the frame and margins take, and adding that to w and h gives the size to set. For
        // example, if 200 by 100 gave a 196 by 96 viewport, a 200 by h client needs 204 by h + 4.
        edit.resize(200, 100);
        const QSize client = edit.maximumViewportSize();
        edit.resize(w + edit.width() - client.width(), h + edit.height() - client.height());
        QCOMPARE(edit.maximumViewportSize(), QSize(w, h));
    }

    // The shortest run of "x" at least width pixels wide.
    static QString lineOfWidth(const QFontMetrics &metrics, int width)
    {
        QString line;
        // Adds one x at a time and stops at the first length whose advance reaches width, so
        // dropping the last x gives a narrower line. A width of 0 or less returns an empty string.
        while (metrics.horizontalAdvance(line) < width)
            line += u'x';
        return line;
    }
};

QTEST_MAIN(TestEditFields)
#include "tst_editfields.moc"

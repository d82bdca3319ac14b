/*
 * Checks the message layer: fixed message numbers, synchronous SendMessage, queued PostMessage,
 * named registration, the mapping from a box style to its buttons, and a message box answered by a
 * catcher. The test windows register a handler for UWM_STARTUP in their constructor and answer
 * through it.
 */
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "platform/messagewindow.h"
#include "tests/support/testsupport.h"

#include <QCoreApplication>
#include <QtTest>

namespace {

// Records the arguments of every call and returns wParam plus one, so a result shows that the
// handler ran.
class Window : public MessageWindow
{
public:
    Window()
    {
        OnMessage(UWM_STARTUP, [this](WPARAM w, LPARAM l) {
            received.append({w, l});
            return LRESULT(w + 1);
        });
    }
    QList<QPair<WPARAM, LPARAM>> received;
};

// Adds wParam to a counter that outlives it.
class CountingWindow : public MessageWindow
{
public:
    explicit CountingWindow(int *counter)
    {
        OnMessage(UWM_STARTUP, [counter](WPARAM w, LPARAM) {
            *counter += int(w);
            return LRESULT(0);
        });
    }
};

} // namespace

class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void numbers()
    {
        QCOMPARE(WM_USER, 0x0400u);
        QCOMPARE(UWM_STARTUP, 0x0400u + 100);
        QCOMPARE(UWM_TEXT_PREVIEW, 0x0400u + 105);
        QCOMPARE(UWM_START_BUILD, 0x0400u + 500);
        QCOMPARE(UWM_TOOL_OUTPUT_LINE, 0x0400u + 7000);
    }

    // An unhandled message and a null target both give 0 instead of failing.
    void sendIsSynchronousWithAResult()
    {
        Window w;
        QCOMPARE(SendMessage(&w, UWM_STARTUP, 41, -7), LRESULT(42));
        QCOMPARE(w.received.size(), 1);
        QCOMPARE(w.received[0].second, LPARAM(-7));
        QCOMPARE(SendMessage(&w, UWM_END_PREVIEW, 0, 0), LRESULT(0)); // no entry
        QCOMPARE(SendMessage(nullptr, UWM_STARTUP, 0, 0), LRESULT(0));
    }

    // A posted message waits in the queue until events are processed; posting to null returns
    // false.
    void postIsQueued()
    {
        Window w;
        QVERIFY(PostMessage(&w, UWM_STARTUP, 1, 2));
        QVERIFY(w.received.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(w.received.size(), 1);
        QVERIFY(!PostMessage(nullptr, UWM_STARTUP, 0, 0));
    }

    void postToAWindowThatIsGoneIsDropped()
    {
        // Counts outside the windows, so a delivery to the deleted one is seen.
        int reached = 0;
        auto *gone = new CountingWindow(&reached);
        CountingWindow alive(&reached);
        QVERIFY(PostMessage(gone, UWM_STARTUP, 1, 0));
        QVERIFY(PostMessage(&alive, UWM_STARTUP, 10, 0));
        // Deleting the window before the queue runs must drop its message, so the counter sees
        // only the 10 posted to the living one.
        delete gone;
        QCoreApplication::processEvents();
        QCOMPARE(reached, 10); // the living window's message only
    }

    // The same name always maps to the same number and different names to different numbers, all
    // at or above REGISTERED_MESSAGE_FIRST.
    void registeredMessages()
    {
        const UINT a = RegisterWindowMessage("A");
        QCOMPARE(RegisterWindowMessage("A"), a);
        QVERIFY(RegisterWindowMessage("B") != a);
        QVERIFY(a >= REGISTERED_MESSAGE_FIRST);
    }

    // Each style maps to its buttons in display order plus a default; MB_DEFBUTTON2 and
    // MB_DEFBUTTON3 move the default to the second or third button, and icon bits leave the
    // buttons alone.
    void messageBoxStyles_data()
    {
        QTest::addColumn<UINT>("style");
        QTest::addColumn<QList<int>>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::newRow("ok") << UINT(MB_OK | MB_ICONERROR) << QList<int>{IDOK} << IDOK;
        QTest::newRow("yes no") << UINT(MB_YESNO | MB_ICONQUESTION) << QList<int>{IDYES, IDNO} << IDYES;
        QTest::newRow("yes no, second default") << UINT(MB_YESNO | MB_DEFBUTTON2) << QList<int>{IDYES, IDNO} << IDNO;
        QTest::newRow("ok cancel") << UINT(MB_OKCANCEL) << QList<int>{IDOK, IDCANCEL} << IDOK;
        QTest::newRow("yes no cancel, third")
            << UINT(MB_YESNOCANCEL | MB_DEFBUTTON3) << QList<int>{IDYES, IDNO, IDCANCEL} << IDCANCEL;
    }
    void messageBoxStyles()
    {
        QFETCH(UINT, style);
        QFETCH(QList<int>, buttons);
        QFETCH(int, defaultButton);
        const MessageBoxButtons b = ButtonsForStyle(style);
        QCOMPARE(b.buttons, buttons);
        QCOMPARE(b.defaultButton, defaultButton);
    }

    void presenterAnswers()
    {
        // The catcher answers IDNO in place of a user, and MessageBoxA returns that answer.
        MessageCatcher catcher(IDNO);
        QCOMPARE(MessageBoxA(nullptr, "text", "Vidoria", MB_YESNO), IDNO);
        QCOMPARE(catcher.shown.size(), 1);
        QCOMPARE(catcher.shown[0].caption + "|" + catcher.shown[0].text, QStringLiteral("Vidoria|text"));
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"

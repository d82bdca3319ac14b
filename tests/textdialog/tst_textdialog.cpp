// The text dialog over the real main window: its controls, its change checks
// and their previews, OK's refusals, the keys, and where it opens.
#include "controls/ccheckdot.h"
#include "controls/ccustomcolorbutton.h"
#include "controls/ccustomcombobox.h"
#include "controls/cscrolledit.h"
#include "controls/vdeditnegative.h"
#include "core/appsettings.h"
#include "core/fontlist.h"
#include "core/picture/captionfont.h"
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "platform/widgets/dialogtemplate.h"
#include "platform/widgets/windowtext.h"
#include "resources/resourceids.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/testsupport.h"
#include "tests/textdialog/textdialogfixtures.h"
#include "ui/cvidoriatextdlg.h"
#include "ui/textdialogposition.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Looks a control up by its dialog item id and casts it with qobject_cast, which gives null when
// the id has no widget or the widget is not a T; callers dereference the result at once.
template <typename T>
T *control(QWidget *dialog, int id)
{
    return qobject_cast<T *>(GetDlgItem(dialog, id));
}

// The dialog made over the window and shown, not run, so the test drives it.
struct OpenDialog
{
    // Builds the dialog on the window's applied text settings, passing x and y so it can read and
    // write its screen position; positionIsRememberedForTheRun shows the spot is written back
    // through these pointers.
    OpenDialog(CountingWindow &window, int *x, int *y)
        : dialog(x, y, &MainWindowProbe(window).TextSettings(), &window)
    {
        // ok starts as the result of Create and is kept true only if the dialog also becomes
        // active below.
        ok = dialog.Create();
        // Modal, as DoModal runs it.
        dialog.setModal(true);
        dialog.show();
        dialog.activateWindow();
        // The key and focus checks send input to the active window, so ok also requires the dialog
        // to be active within qWaitFor's default wait.
        ok = ok && QTest::qWaitFor([this] { return QApplication::activeWindow() == &dialog; });
    }
    // Declared before ok, so it is built first; ok's default of false is then overwritten in the
    // constructor body.
    CVidoriaTextDlg dialog;
    bool ok = false;
};

// Long enough for several timer ticks.
constexpr int kTicks = 700;

} // namespace

// Each test builds its own window and dialog; init gives every test fresh isolated settings, and
// cleanup drops them before the next test.
class TestTextDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<IsolatedSettings> settings;
    // The dialog's position, in and out; init resets both to -1 so no test starts from a spot left
    // by another.
    int x = -1, y = -1;

private slots:
    void init()
    {
        settings = std::make_unique<IsolatedSettings>();
        settings->writeGoodTools();
        QVERIFY(ReadStartupSettings());
        // UpOnScreen waits until g_FontNames is non-empty, so the list is cleared here to make it
        // wait for the list this test's window loads, not one left by an earlier test.
        g_FontNames.clear();
        x = y = -1;
    }

    // Releases this test's isolated settings before the next init makes new ones.
    void cleanup() { settings.reset(); }

    void firstPosition_data()
    {
        QTest::addColumn<QRect>("dialog");
        QTest::addColumn<QRect>("parent");
        QTest::addColumn<QPoint>("expected");
        // The rows share one rule: vertically the dialog is centred on the parent, as in the first
        // row, where 100 + 600/2 - 300/2 = 250; horizontally it overlaps the parent's near edge by
        // 100, giving 100 + 800 - 100 = 800 to the right and 1000 + 100 - 500 = 600 to the left.
        const QRect dialog(0, 0, 500, 300);
        QTest::newRow("parent in the left half opens to its right")
            << dialog << QRect(100, 100, 800, 600) << QPoint(800, 250);
        QTest::newRow("parent in the right half opens to its left")
            << dialog << QRect(1000, 100, 800, 600) << QPoint(1100 - 500, 250);
        // Right half, so 0 + 100 - 500 = -400, clamped to the desktop's left edge at 0; vertically
        // 540 - 150 = 390.
        QTest::newRow("centre exactly in the middle counts as the right half, whole desktop clamps to 0")
            << dialog << QRect(0, 0, 1920, 1080) << QPoint(0, 390);
        // Left half gives 0 + 1500 - 100 = 1400, but 1400 + 700 passes 1920, so x is pulled back
        // to 1920 - 700 = 1220.
        QTest::newRow("past the right edge is pulled back")
            << QRect(0, 0, 700, 300) << QRect(0, 100, 1500, 600) << QPoint(1220, 250);
        // Vertical centring gives 50 - 200 = -150, and the expected point keeps that value rather
        // than clamping it to 0.
        QTest::newRow("a short parent near the top may put the top above the screen")
            << QRect(0, 0, 500, 400) << QRect(100, 0, 800, 100) << QPoint(800, -150);
    }

    void firstPosition()
    {
        QFETCH(QRect, dialog);
        QFETCH(QRect, parent);
        QFETCH(QPoint, expected);
        // The expected points assume this 1920 by 1080 screen at the origin.
        QCOMPARE(FirstTextDialogPosition(dialog, parent, QRect(0, 0, 1920, 1080)), expected);
    }

    // The applied settings are changed before the dialog is made, so every control must take its
    // value from them and not from defaults.
    void controlsStartFromTheAppliedSettings()
    {
        MessageCatcher catcher;
        CountingWindow window;
        QVERIFY(UpOnScreen(window));
        TextOverlaySettings &applied = MainWindowProbe(window).TextSettings();
        const QString font = FontNamed(QStringLiteral("DejaVu-Sans"));
        // The combo must match the lower-cased name to the listed spelling and select that item,
        // not add an item of its own.
        applied.font = font.toLower(); // its own item, letter case ignored
        applied.pointSize = 55;
        applied.x = -5;
        applied.placement = 2;
        applied.shadow = 0;
        // The edit hands the text back with its \r\n line breaks unchanged, as the comparison
        // below needs.
        applied.text = QStringLiteral("one\r\ntwo");
        OpenDialog open(window, &x, &y);
        QVERIFY(open.ok);
        CVidoriaTextDlg &d = open.dialog;

        QCOMPARE(d.windowTitle(), QStringLiteral("Vidoreel Text"));
        auto *combo = control<CCustomComboBox>(&d, IDC_TEXT_FONT);
        QCOMPARE(combo->count(), g_FontNames.size());
        QCOMPARE(combo->currentIndex(), int(g_FontNames.indexOf(font)));
        QCOMPARE(GetWindowText(control<QWidget>(&d, IDC_TEXT_POINT_SIZE)), QStringLiteral("55"));
        QCOMPARE(GetWindowText(control<QWidget>(&d, IDC_TEXT_X)), QStringLiteral("-5"));
        QCOMPARE(GetWindowText(control<QWidget>(&d, IDC_TEXT_EDIT)), applied.text);
        // The nine placement dots form a grid; placement 2 must check the third dot and leave the
        // other eight clear.
        for (int i = 0; i < 9; ++i)
            QCOMPARE(control<CCheckDot>(&d, IDC_TEXT_PLACEMENT_FIRST + i)->GetCheck(), i == 2 ? 1 : 0);
        // Dot 4 is the middle of the three-by-three grid, hence its tooltip.
        QCOMPARE(control<CCheckDot>(&d, IDC_TEXT_PLACEMENT_FIRST + 4)->ToolTip().Text(),
                 QStringLiteral("Middle Center"));
        QVERIFY(!control<QCheckBox>(&d, IDC_TEXT_SHADOW)->isChecked());
        // With the shadow off, every control from the colour swatch through the dy label is
        // disabled; the loop needs these ids to be consecutive, and QVERIFY2 names the id that
        // fails.
        for (int id = IDC_TEXT_SHADOW_COLOR; id <= IDC_TEXT_SHADOW_DY_LABEL; ++id)
            QVERIFY2(!GetDlgItem(&d, id)->isEnabled(), qPrintable(QString::number(id)));
        // The disabled swatch still holds a colour, which must be 0x808080.
        QCOMPARE(control<CCustomColorButton>(&d, IDC_TEXT_SHADOW_COLOR)->GetColor(), COLORREF(0x808080));

        // The first preview, drawn from the controls; the focus on the first tab stop.
        QCOMPARE(window.requests, 1);
        // The first preview has already been drawn, so the main window shows the picture with
        // text.
        QCOMPARE(MainWindowProbe(window).Road().Picture().GetDisplayState(), DisplayState::DISPLAY_WITH_TEXT);
        // The working settings must equal what ReadSettings takes from the controls right now,
        // which shows the preview was drawn from the controls.
        QVERIFY(d.GetWorkingSettings()->IsSameAs([&] {
            TextOverlaySettings s;
            d.ReadSettings(s);
            return s;
        }()));
        // The first tab stop is the font combo, which must hold the focus.
        QCOMPARE(QApplication::focusWidget(), combo);

        // The tab order is the template's.
        QList<int> tabStops;
        // Collects, in template order, the ids of items whose style carries WS_TABSTOP.
        for (const DialogItemTemplate &item : FindDialogTemplate(IDD_TEXT_DIALOG)->items)
            if (item.style & WS_TABSTOP)
                tabStops.append(item.id);
        // Walks the focus chain from the dialog until it returns to it, keeping only widgets that
        // have a dialog id and accept tab focus, so labels and unnamed inner widgets are skipped.
        QList<int> chain;
        QWidget *w = &d;
        do {
            w = w->nextInFocusChain();
            if (w != &d && GetDlgCtrlID(w) && (w->focusPolicy() & Qt::TabFocus))
                chain.append(GetDlgCtrlID(w));
        } while (w != &d && chain.size() < 100);
        // Both the order and the membership must match the template.
        QCOMPARE(chain, tabStops);
        // No message box may appear while the dialog opens.
        QVERIFY(catcher.shown.isEmpty());
    }

    // A font the tool does not list is kept, not swapped for the first item
    // or for one its name merely begins.
    void fontNotInTheListIsKept_data()
    {
        QTest::addColumn<QString>("font"); // "" for the default
        QTest::newRow("the default font") << QString();
        QTest::newRow("a name nothing matches") << QStringLiteral("No-Such-Font-Anywhere");
        QTest::newRow("a name that only begins a listed one") << QStringLiteral("DejaVu-S");
    }
    void fontNotInTheListIsKept()
    {
        QFETCH(QString, font);
        MessageCatcher catcher;
        CountingWindow window;
        QVERIFY(UpOnScreen(window));
        TextOverlaySettings &applied = MainWindowProbe(window).TextSettings();
        if (!font.isEmpty())
            applied.font = font;
        font = applied.font;
        // A precondition: if the tool lists this font, the row tests nothing, so it fails here
        // with that message.
        QVERIFY2(!g_FontNames.contains(font, Qt::CaseInsensitive), "the tool lists this font here");
        applied.text = QStringLiteral("Kept");
        // The second opening starts from the font the first OK stored, so the kept name must
        // survive the round trip.
        for (int opening = 0; opening < 2; ++opening) {
            OpenDialog open(window, &x, &y);
            QVERIFY(open.ok);
            auto *combo = control<QComboBox>(&open.dialog, IDC_TEXT_FONT);
            // The kept font is added as item 0, ahead of the listed fonts, which is why the count
            // is one more than the list.
            QCOMPARE(combo->currentIndex(), 0);
            QCOMPARE(combo->count(), g_FontNames.size() + 1);
            // The box says which font stands in for it.
            const QString drawnWith = CaptionFontDrawnWith(font);
            // The item text names both the kept font and the font that stands in for it, as
            // CaptionFontDrawnWith reports.
            QCOMPARE(GetWindowText(combo), KeptFontItemText(font, drawnWith));
            QVERIFY2(GetWindowText(combo).startsWith(font + QStringLiteral(" (drawn ")),
                     qPrintable(GetWindowText(combo)));
            QCOMPARE(open.dialog.GetWorkingSettings()->font, font);
            QCOMPARE(MainWindowProbe(window).Road().Picture().GetDisplayState(), DisplayState::DISPLAY_WITH_TEXT);
            QTest::qWait(kTicks);
            // The same window serves both openings, so the count goes to 1 and then 2: each
            // opening asks once for its first preview, and the timer asks nothing more.
            QCOMPARE(window.requests, opening + 1);
            QTest::mouseClick(GetDlgItem(&open.dialog, IDOK), Qt::LeftButton);
            QCOMPARE(open.dialog.result(), int(IDOK));
            // OK stores the kept name, unchanged, in the window's applied settings.
            QCOMPARE(applied.font, font);
        }
        // If a box was shown, its text is printed; value(0) gives an empty entry when the list is
        // empty.
        QVERIFY2(catcher.shown.isEmpty(), qPrintable(catcher.shown.value(0).text));
    }

    void eachChangeAsksOnce()
    {
        MessageCatcher catcher;
        CountingWindow window;
        QVERIFY(UpOnScreen(window));
        OpenDialog open(window, &x, &y);
        QVERIFY(open.ok);
        CVidoriaTextDlg &d = open.dialog;
        QTest::qWait(kTicks);
        // The remaining comments in this test count requests from this baseline of 1.
        QCOMPARE(window.requests, 1); // nothing changed: the timer asks nothing

        // A digit giving a new size in range: one request, from the key release.
        auto *size = control<VDEditNegative>(&d, IDC_TEXT_POINT_SIZE);
        size->setFocus();
        QTest::keyClick(size, Qt::Key_End);
        QTest::keyClick(size, Qt::Key_0);
        // The field held 40, so the appended 0 makes 400.
        QCOMPARE(size->text(), QStringLiteral("400"));
        // The request comes from the key release itself, before any tick; the wait that follows
        // shows the timer does not ask again for the same value.
        QCOMPARE(window.requests, 2);
        QTest::qWait(kTicks);
        QCOMPARE(window.requests, 2);
        QCOMPARE(d.GetWorkingSettings()->pointSize, 400);

        // 4000 typed, or 12abc pasted, is refused by the field and asks nothing.
        QTest::keyClick(size, Qt::Key_End);
        QTest::keyClick(size, Qt::Key_0);
        // A further 0 would make 4000, which the field refuses, so its text stays 400.
        QCOMPARE(size->text(), QStringLiteral("400"));
        QApplication::clipboard()->setText(QStringLiteral("12abc"));
        // Ctrl+V pastes 12abc, which the field also refuses.
        QTest::keyClick(size, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(size->text(), QStringLiteral("400"));
        QTest::qWait(kTicks);
        QCOMPARE(window.requests, 2);

        // The checked grid button asks nothing; another moves the check and asks once.
        auto *centre = control<CCheckDot>(&d, IDC_TEXT_PLACEMENT_FIRST + 4);
        // The centre dot is already checked, so clicking it changes nothing and asks nothing.
        QTest::mouseClick(centre, Qt::LeftButton);
        QCOMPARE(centre->GetCheck(), 1);
        QCOMPARE(window.requests, 2);
        QTest::mouseClick(control<CCheckDot>(&d, IDC_TEXT_PLACEMENT_FIRST + 8), Qt::LeftButton);
        QCOMPARE(centre->GetCheck(), 0);
        QCOMPARE(window.requests, 3);
        // The placement stored is the index of the dot that was clicked.
        QCOMPARE(d.GetWorkingSettings()->placement, 8);

        // The shadow switch disables its six controls and always asks.
        QTest::mouseClick(control<QCheckBox>(&d, IDC_TEXT_SHADOW), Qt::LeftButton);
        // Two of the six shadow controls are sampled to show the shadow switch disabled them.
        QVERIFY(!GetDlgItem(&d, IDC_TEXT_SHADOW_DX)->isEnabled());
        QVERIFY(!GetDlgItem(&d, IDC_TEXT_SHADOW_COLOR_LABEL)->isEnabled());
        QCOMPARE(window.requests, 4);

        // A new colour, as the swatch announces it.
        control<CCustomColorButton>(&d, IDC_TEXT_COLOR)->SetColor(RGB(255, 0, 0));
        // SetColor alone asks nothing; the message makes the dialog compare the colour, and a
        // second message with no new colour asks nothing.
        SendMessage(&d, UWM_COLOR_CHANGED, 0, 0);
        QCOMPARE(window.requests, 5);
        SendMessage(&d, UWM_COLOR_CHANGED, 0, 0);
        QCOMPARE(window.requests, 5);

        // Another font from the keyboard.
        auto *combo = control<QComboBox>(&d, IDC_TEXT_FONT);
        // Only with two or more items can the selection move; Down is used unless the last item is
        // selected, then Up.
        if (combo->count() > 1) {
            combo->setFocus();
            QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
            QCOMPARE(window.requests, 6);
        }

        // Typing follows at once; an emptied text is the timer's, and asks once.
        auto *text = control<CScrollEdit>(&d, IDC_TEXT_EDIT);
        text->setFocus();
        // Taken here because the font step above may or may not have added a request.
        const int before = window.requests;
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, QStringLiteral("!"));
        // Ctrl+End puts the cursor at the end, and typing asks for a preview at once.
        QCOMPARE(window.requests, before + 1);
        QVERIFY(d.GetWorkingSettings()->text.endsWith(u'!'));
        // Clearing from code gives no immediate request; the timer notices the empty text and asks
        // once after the wait.
        text->clear();
        QTest::qWait(kTicks);
        QCOMPARE(window.requests, before + 2);
        QCOMPARE(d.GetWorkingSettings()->text, QString());
        QVERIFY2(catcher.shown.isEmpty(), qPrintable(catcher.shown.value(0).text));
    }

    void okChecks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shadow");
        QTest::addColumn<QString>("dx");
        QTest::addColumn<QString>("dy");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focused");
        const QString noText = QStringLiteral("Please supply some text, thanks.");
        // The two refusal messages; an empty message in a row means OK must be accepted.
        const QString noOffset =
            QStringLiteral("The Shadow offset needs to be something other than 0, so it can be seen, thanks.");
        QTest::newRow("only blanks and line breaks") << QStringLiteral(" \r\n\t \r\n") << true << "3"
                                                     << "3" << noText << IDC_TEXT_EDIT;
        QTest::newRow("only line breaks") << QStringLiteral("\r\n\r\n\r\n") << false << "0"
                                          << "0" << noText << IDC_TEXT_EDIT;
        QTest::newRow("shadow at no offset") << QStringLiteral("Hi") << true << "0"
                                             << "0" << noOffset << IDC_TEXT_SHADOW_DX;
        // A single nonzero offset is enough to accept the shadow.
        QTest::newRow("shadow with one offset") << QStringLiteral("Hi") << true << "0"
                                                << "-2" << QString() << 0;
        QTest::newRow("no shadow, no offsets") << QStringLiteral("Hi") << false << "0"
                                               << "0" << QString() << 0;
        // The surrounding spaces and the trailing line break must reach the stored text untouched.
        QTest::newRow("spaces around the text are kept") << QStringLiteral("  Hi \r\n") << true << "3"
                                                         << "3" << QString() << 0;
    }

    void okChecks()
    {
        QFETCH(QString, text);
        QFETCH(bool, shadow);
        QFETCH(QString, dx);
        QFETCH(QString, dy);
        QFETCH(QString, message);
        QFETCH(int, focused);
        MessageCatcher catcher;
        CountingWindow window;
        QVERIFY(UpOnScreen(window));
        // A copy of the applied settings, so a refusal can be shown to leave them unchanged.
        const TextOverlaySettings before = MainWindowProbe(window).TextSettings();
        OpenDialog open(window, &x, &y);
        QVERIFY(open.ok);
        CVidoriaTextDlg &d = open.dialog;
        SetWindowText(GetDlgItem(&d, IDC_TEXT_EDIT), text);
        // The shadow box is clicked only when its state differs from the row's, so its toggled
        // signal runs as a user's click would run it.
        if (control<QCheckBox>(&d, IDC_TEXT_SHADOW)->isChecked() != shadow)
            QTest::mouseClick(control<QCheckBox>(&d, IDC_TEXT_SHADOW), Qt::LeftButton);
        SetWindowText(GetDlgItem(&d, IDC_TEXT_SHADOW_DX), dx);
        SetWindowText(GetDlgItem(&d, IDC_TEXT_SHADOW_DY), dy);
        QTest::mouseClick(control<QPushButton>(&d, IDOK), Qt::LeftButton);
        if (message.isEmpty()) {
            QVERIFY(catcher.shown.isEmpty());
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(IDOK));
            // The stored text must equal the row's text exactly, including blanks and line breaks.
            QCOMPARE(MainWindowProbe(window).TextSettings().text, text);
            QCOMPARE(MainWindowProbe(window).TextSettings().shadow, shadow ? 1 : 0);
            QCOMPARE(MainWindowProbe(window).TextSettings().enabled, 0); // the window's to switch on
            return;
        }
        // A refusal shows exactly one box, with the tool's caption and only an OK button.
        QCOMPARE(catcher.shown.size(), 1);
        QCOMPARE(catcher.shown[0].caption, QStringLiteral("Vidoria"));
        QCOMPARE(catcher.shown[0].text, message);
        QCOMPARE(catcher.shown[0].style, MB_OK);
        QVERIFY(d.isVisible());
        // Focus moves to the field that caused the refusal.
        QCOMPARE(GetDlgCtrlID(QApplication::focusWidget()), focused);
        // A refusal leaves the applied settings untouched.
        QVERIFY(MainWindowProbe(window).TextSettings().IsSameAs(before));
        // The offending field's whole content is selected; for the text edit, sizes are compared
        // because QTextCursor::selectedText marks line breaks as U+2029 where toPlainText has \n.
        if (auto *edit = qobject_cast<VDEditNegative *>(QApplication::focusWidget()))
            QCOMPARE(edit->selectedText(), edit->text());
        else
            QCOMPARE(control<CScrollEdit>(&d, IDC_TEXT_EDIT)->textCursor().selectedText().size(),
                     control<CScrollEdit>(&d, IDC_TEXT_EDIT)->toPlainText().size());
    }

    void keys_data()
    {
        QTest::addColumn<int>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result"); // 0: still open
        QTest::newRow("Escape in the text") << IDC_TEXT_EDIT << int(Qt::Key_Escape) << 0;
        QTest::newRow("Escape in a number") << IDC_TEXT_X << int(Qt::Key_Escape) << 0;
        QTest::newRow("Escape on Cancel") << int(IDCANCEL) << int(Qt::Key_Escape) << 0;
        QTest::newRow("Escape in the font box") << IDC_TEXT_FONT << int(Qt::Key_Escape) << 0;
        QTest::newRow("Enter in the text adds a line") << IDC_TEXT_EDIT << int(Qt::Key_Return) << 0;
        QTest::newRow("Enter in a number presses OK") << IDC_TEXT_X << int(Qt::Key_Return) << int(IDOK);
        QTest::newRow("Enter in the font box presses OK") << IDC_TEXT_FONT << int(Qt::Key_Return) << int(IDOK);
        QTest::newRow("Enter on Cancel presses it") << int(IDCANCEL) << int(Qt::Key_Return) << int(IDCANCEL);
    }

    void keys()
    {
        QFETCH(int, focused);
        QFETCH(int, key);
        QFETCH(int, result);
        MessageCatcher catcher;
        CountingWindow window;
        QVERIFY(UpOnScreen(window));
        OpenDialog open(window, &x, &y);
        QVERIFY(open.ok);
        CVidoriaTextDlg &d = open.dialog;
        // setFocus may take effect only once events run, so QTRY waits until focus really arrives
        // before the key is sent.
        QWidget *target = GetDlgItem(&d, focused);
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        const QString text = GetWindowText(GetDlgItem(&d, IDC_TEXT_EDIT));
        QTest::keyClick(target, Qt::Key(key));
        if (result == 0) {
            QVERIFY(d.isVisible());
            // Return in the text edit adds exactly one line break, which GetWindowText reports as
            // \r\n.
            if (focused == IDC_TEXT_EDIT && key == Qt::Key_Return)
                QCOMPARE(GetWindowText(target).count(QLatin1String("\r\n")), text.count(QLatin1String("\r\n")) + 1);
        } else {
            QVERIFY(!d.isVisible());
            // Enter in a number or the font box acts as the default OK button, and on Cancel it
            // presses Cancel.
            QCOMPARE(d.result(), result);
        }
        QVERIFY(catcher.shown.isEmpty());
    }

    void closeBoxCancels()
    {
        MessageCatcher catcher;
        CountingWindow window;
        QVERIFY(UpOnScreen(window));
        OpenDialog open(window, &x, &y);
        QVERIFY(open.ok);
        SetWindowText(GetDlgItem(&open.dialog, IDC_TEXT_EDIT), QStringLiteral("Not kept"));
        // close() returns true once the dialog has closed, and the close box counts as Cancel.
        QVERIFY(open.dialog.close());
        QCOMPARE(open.dialog.result(), int(IDCANCEL));
        // The typed text is dropped, and the applied settings stay equal to default-constructed
        // ones.
        QVERIFY(MainWindowProbe(window).TextSettings().IsSameAs(TextOverlaySettings()));
    }

    void positionIsRememberedForTheRun()
    {
        MessageCatcher catcher;
        CountingWindow window;
        QVERIFY(UpOnScreen(window));
        QPoint first;
        {
            // Scoped so this dialog is destroyed before the second one is built.
            OpenDialog open(window, &x, &y);
            QVERIFY(open.ok);
            // Opening writes the dialog's first spot back through x and y.
            first = QPoint(x, y);
            QCOMPARE(open.dialog.frameGeometry().topLeft(), first);
            open.dialog.move(first + QPoint(37, 21));
            // The move reaches the frame only after the window system handles it, hence the
            // retrying comparison.
            QTRY_COMPARE(open.dialog.frameGeometry().topLeft(), first + QPoint(37, 21));
            open.dialog.reject();
        }
        // Closing stores the moved spot, 37 to the right and 21 down, in x and y.
        QCOMPARE(QPoint(x, y), first + QPoint(37, 21));
        // The main window moves by 50,50, yet the second dialog still opens at the remembered
        // spot, not at a new first position.
        window.move(window.pos() + QPoint(50, 50));
        OpenDialog again(window, &x, &y);
        QVERIFY(again.ok);
        QCOMPARE(again.dialog.frameGeometry().topLeft(), first + QPoint(37, 21));
    }

    void hardCaptions_data()
    {
        QTest::addColumn<QString>("text");
        // A single line of 10,000 characters.
        QTest::newRow("10,000 characters") << QString(10000, u'W');
        QTest::newRow("right to left") << QStringLiteral("שלום עולם\r\nمرحبا بالعالم");
        QTest::newRow("Chinese and Japanese") << QStringLiteral("你好，世界\r\nこんにちは");
        QTest::newRow("emoji") << QStringLiteral("Party \U0001F389\U0001F600");
    }

    void hardCaptions()
    {
        QFETCH(QString, text);
        MessageCatcher catcher;
        CountingWindow window;
        QVERIFY(UpOnScreen(window));
        OpenDialog open(window, &x, &y);
        QVERIFY(open.ok);
        CVidoriaTextDlg &d = open.dialog;
        // The window keeps answering while the tool draws: a tick of ours
        // lands inside the preview.
        bool tickedWhileDrawing = false;
        // Every 5 ms, with the dialog as context, the probe records whether a preview was under
        // way; a tick seen while TextPreviewBusy is 1 proves the event loop kept running during
        // drawing.
        QTimer probe;
        connect(&probe, &QTimer::timeout, &d,
                [&] { tickedWhileDrawing |= MainWindowProbe(window).TextPreviewBusy() == 1; });
        probe.start(5);
        SetWindowText(GetDlgItem(&d, IDC_TEXT_EDIT), text);
        // Long or complex text can take the tool a while, so this waits up to 60 s for the working
        // text to catch up.
        QTRY_COMPARE_WITH_TIMEOUT(d.GetWorkingSettings()->text, text, 60000);
        // The probe stops only after the preview finishes, so every tick inside it gets counted.
        QTRY_COMPARE(MainWindowProbe(window).TextPreviewBusy(), 0);
        probe.stop();
        QVERIFY2(catcher.shown.isEmpty(), qPrintable(catcher.shown.value(0).text));
        QCOMPARE(MainWindowProbe(window).Road().Picture().GetDisplayState(), DisplayState::DISPLAY_WITH_TEXT);
        QVERIFY(tickedWhileDrawing);
        // The text is drawn: the preview differs from the picture without it.
        const QImage withText(MainWindowProbe(window).Road().Picture().GetTextPath());
        const QImage without(TargetVideoSizePreset().canvasPath);
        QVERIFY(!withText.isNull());
        // Both pictures are converted to RGB32 so that a difference in file format alone does not
        // count as a difference.
        QVERIFY(withText.convertToFormat(QImage::Format_RGB32) != without.convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(TestTextDialog)
#include "tst_textdialog.moc"

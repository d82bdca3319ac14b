// The captioned road through the real window: the text dialog opened from its
// button and filled as a user fills it, OK, the size chosen by its key and the
// format by the extension typed into the path box, then Create: a video of
// each format whose decoded frame shows the caption where it was placed.
#include "controls/ccheckdot.h"
#include "controls/cpictureboxexs.h"
#include "controls/cscrolledit.h"
#include "controls/vdeditnegative.h"
#include "core/appsettings.h"
#include "core/fontlist.h"
#include "core/mediatables.h"
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "platform/widgets/dialogtemplate.h"
#include "platform/widgets/windowtext.h"
#include "resources/resourceids.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/mainwindowsupport.h"
#include "tests/support/testsupport.h"
#include "tests/textdialog/textdialogfixtures.h"
#include "ui/cvidoriatextdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Characters the image tool reads specially unless they are escaped: a
// leading "@" names a file to read the text from, "%" starts a property,
// "\" an escape; "&" and quotes as they stand.
const QString kCaption = QStringLiteral("@caption.txt\n100% \\n & co\n\"quoted\" 'too'");
// Dark blue fails both tests in captionPixels, having red 0 and a red gap of 128 from grey, so
// only the caption and its shadow are counted; the corner check compares against it.
const QColor kBackground(0, 0, 160);

// Select-all and Backspace empty the field first, so the keys typed replace its value, and the
// dialog sees real key events.
void typeNumber(QWidget *edit, const QString &number)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, number);
}

// The box around every pixel that is nearly white, and how many are grey.
struct CaptionPixels
{
    // The union of 1x1 rects, one per white pixel: white pixels at (40,30) and (100,110) give the
    // box from (40,30) to (100,110); it stays empty when none are found.
    QRect white;
    // Pixels near mid-grey, counted but not boxed.
    int grey = 0;
};

// Scans every pixel: white needs each channel above 200; grey needs red and green within 30 of 128
// and blue within 40, and a pixel counted as white is never counted as grey.
CaptionPixels captionPixels(const QImage &image)
{
    CaptionPixels found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                found.white |= QRect(x, y, 1, 1);
            else if (qAbs(c.red() - 128) < 30 && qAbs(c.green() - 128) < 30 && qAbs(c.blue() - 128) < 40)
                ++found.grey;
        }
    }
    return found;
}

// True when the picture box shows the picture at path.
bool shows(CVidoriaDlg &window, const QString &path)
{
    // Both images are compared as RGB32 so that their stored formats do not matter.
    return MainWindowProbe(window).PictureBox()->GetImage().convertToFormat(QImage::Format_RGB32)
        == QImage(path).convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The picture and the tone are made once for all tests in initTestCase; the settings are made
// fresh for each test.
class TestTextRoad : public QObject
{
    Q_OBJECT

    QTemporaryDir files;
    // Paths inside the files directory, which lasts as long as the test object.
    QString picture, tone;
    std::unique_ptr<IsolatedSettings> settings;

private slots:
    void initTestCase()
    {
        picture = QDir(files.path()).filePath(QStringLiteral("blue.png"));
        // A 640 by 360 picture filled with kBackground.
        QImage blue(640, 360, QImage::Format_RGB32);
        blue.fill(kBackground);
        QVERIFY(blue.save(picture));
        tone = MakeAudio(files.path(), QStringLiteral("tone.mp3"), 1.0);
        // An empty path from MakeAudio fails the whole test case.
        QVERIFY(!tone.isEmpty());
    }

    void init()
    {
        settings = std::make_unique<IsolatedSettings>();
        settings->writeGoodTools();
        QVERIFY(ReadStartupSettings());
        // Cleared so that UpOnScreen waits for the list this window loads.
        g_FontNames.clear();
    }

    void cleanup()
    {
        settings.reset();
        // The size keys change it for the run, past the settings file.
        g_nTargetVideoSize = kDefaultVideoSizeIndex;
    }

    void captionReachesTheVideo_data()
    {
        // The default output path's extension is replaced by this one.
        QTest::addColumn<QString>("extension"); // typed over the default path's
        QTest::addColumn<int>("sizeKey");
        QTest::addColumn<int>("sizeIndex");
        // The size keys map to table indexes: key 4 gives index 3 and key 2 gives index 1.
        QTest::newRow("WebM at 240p") << "webm" << int(Qt::Key_4) << 3;
        QTest::newRow("MPEG-1 at 480p") << "mpg" << int(Qt::Key_2) << 1;
    }

    void captionReachesTheVideo()
    {
        QFETCH(QString, extension);
        QFETCH(int, sizeKey);
        QFETCH(int, sizeIndex);
        QTemporaryDir out;
        // Written before the window is made, so the window reads it at start-up as its output
        // folder.
        settings->write(QStringLiteral("DestinationFolderPath"), out.path());
        MessageCatcher catcher;
        CountingWindow window;
        QVERIFY(UpOnScreen(window));
        DropFiles(&window, {picture});
        QCOMPARE(MainWindowProbe(window).Road().Picture().GetSourcePath(), picture);
        DropFiles(&window, {tone});
        QCOMPARE(MainWindowProbe(window).Road().AudioPath(), tone);

        const QString font = FontNamed(QStringLiteral("DejaVu-Sans"));
        QVERIFY(WithTextDialog(window, [&](CVidoriaTextDlg &d) {
            auto *combo = qobject_cast<QComboBox *>(GetDlgItem(&d, IDC_TEXT_FONT));
            combo->setCurrentIndex(combo->findText(font));
            // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so
            // the signal is emitted here for the dialog to react as to a user's choice.
            emit combo->activated(combo->currentIndex());
            typeNumber(GetDlgItem(&d, IDC_TEXT_POINT_SIZE), QStringLiteral("24"));
            QWidget *text = GetDlgItem(&d, IDC_TEXT_EDIT);
            text->setFocus();
            // Ctrl+A selects the existing text, so the first typed key replaces it.
            QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
            TypeLines(text, kCaption);
            typeNumber(GetDlgItem(&d, IDC_TEXT_X), QStringLiteral("40"));
            typeNumber(GetDlgItem(&d, IDC_TEXT_Y), QStringLiteral("30"));
            QTest::mouseClick(GetDlgItem(&d, IDC_TEXT_PLACEMENT_FIRST), Qt::LeftButton); // top left
            if (!qobject_cast<QAbstractButton *>(GetDlgItem(&d, IDC_TEXT_SHADOW))->isChecked())
                QTest::mouseClick(GetDlgItem(&d, IDC_TEXT_SHADOW), Qt::LeftButton);
            typeNumber(GetDlgItem(&d, IDC_TEXT_SHADOW_DX), QStringLiteral("3"));
            typeNumber(GetDlgItem(&d, IDC_TEXT_SHADOW_DY), QStringLiteral("3"));
            QTest::mouseClick(GetDlgItem(&d, IDOK), Qt::LeftButton);
        }));
        QVERIFY2(catcher.shown.isEmpty(), qPrintable(catcher.shown.value(0).text));
        const TextOverlaySettings &applied = MainWindowProbe(window).TextSettings();
        QCOMPARE(applied.enabled, 1);
        // Each \n typed as Return is stored as \r\n.
        QCOMPARE(applied.text, QString(kCaption).replace(u'\n', QLatin1String("\r\n")));
        QCOMPARE(applied.placement, 0);
        QCOMPARE(applied.font, font);
        // After OK, the add-text button is hidden and the text-off button is shown.
        QVERIFY(GetDlgItem(&window, IDC_ADD_TEXT)->isHidden());
        QVERIFY(!GetDlgItem(&window, IDC_TEXT_OFF)->isHidden());
        QCOMPARE(MainWindowProbe(window).Road().Picture().GetDisplayState(), DisplayState::DISPLAY_WITH_TEXT);

        // The size after the caption: the window makes its text copy again.
        QTest::keyClick(&window, Qt::Key(sizeKey));
        QCOMPARE(TargetVideoSizeIndex(), sizeIndex);
        QCOMPARE(MainWindowProbe(window).Road().Picture().GetDisplayState(), DisplayState::DISPLAY_WITH_TEXT);
        // The preset the chosen size index selects; both the preview and the video frame must
        // match its size.
        const VideoSizePreset &preset = g_VideoSizePresets[sizeIndex];

        // The picture as the window shows it, caption and all.
        const QImage shown =
            QImage(MainWindowProbe(window).Road().Picture().GetDisplayPicture()).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(preset.width, preset.height));
        const CaptionPixels inPreview = captionPixels(shown);
        QVERIFY(!inPreview.white.isEmpty());

        // The format by the extension, typed over the one of the default path.
        QLineEdit *path = MainWindowProbe(window).PathEdit();
        QTest::mouseClick(path, Qt::LeftButton);
        QTest::keyClick(path, Qt::Key_End);
        // Four backspaces remove the default path's four-character extension and keep the dot, as
        // the expected path below shows.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(path, Qt::Key_Backspace);
        QTest::keyClicks(path, extension);
        const QString video = QDir(out.path()).filePath(QStringLiteral("MyVidoreel.") + extension);
        QCOMPARE(path->text(), video);

        UserWatch user;
        QString clipboardAtCompletion;
        // Captures the clipboard at the moment the completion dialog appears.
        user.whenCompletionShown = [&] { clipboardAtCompletion = ClipboardText(); };
        PressCreate(window);
        QVERIFY2(catcher.shown.isEmpty(), qPrintable(catcher.shown.value(0).text));
        QCOMPARE(user.progressWindows, 1);
        QCOMPARE(user.percentTexts.constLast(), QStringLiteral("100 %"));
        QCOMPARE(user.completionDialogs, 1);
        QCOMPARE(clipboardAtCompletion, video);
        // The video path must already be on the clipboard when the completion dialog shows, and
        // still be there afterwards.
        QCOMPARE(ClipboardText(), video);

        const QImage frame = FirstVideoFrame(video, out.path());
        QCOMPARE(frame.size(), QSize(preset.width, preset.height));
        const CaptionPixels inVideo = captionPixels(frame);
        // Top left, moved by the offsets: four lines, none reaching the middle.
        QVERIFY2(qAbs(inVideo.white.left() - 40) <= 6 && qAbs(inVideo.white.top() - 30) <= 10,
                 qPrintable(QStringLiteral("%1,%2").arg(inVideo.white.left()).arg(inVideo.white.top())));
        // Four lines at 24 points must be taller than three lines of 24 pixels.
        QVERIFY(inVideo.white.height() > 3 * 24);
        // The caption must stay clear of the frame's right half, allowing 60 pixels past the
        // middle, and of its bottom quarter.
        QVERIFY(inVideo.white.right() < frame.width() / 2 + 60 && inVideo.white.bottom() < frame.height() * 3 / 4);
        // Where the preview put it, to a pixel or two of the codec's blur.
        QVERIFY(qAbs(inVideo.white.left() - inPreview.white.left()) <= 2);
        QVERIFY(qAbs(inVideo.white.top() - inPreview.white.top()) <= 2);
        QVERIFY(qAbs(inVideo.white.right() - inPreview.white.right()) <= 2);
        QVERIFY(qAbs(inVideo.white.bottom() - inPreview.white.bottom()) <= 2);
        // The grey shadow beside the white strokes.
        QVERIFY2(inVideo.grey > 50, qPrintable(QString::number(inVideo.grey)));
        // The rest of the frame is the picture.
        const QColor corner = frame.pixelColor(frame.width() - 10, frame.height() - 10);
        // A point 10 pixels in from the bottom right corner must still be the picture's blue, with
        // little red.
        QVERIFY(qAbs(corner.blue() - kBackground.blue()) < 30 && corner.red() < 30);
    }

    void cancelShowsThePictureWithoutText()
    {
        MessageCatcher catcher;
        CountingWindow window;
        QVERIFY(UpOnScreen(window));
        DropFiles(&window, {picture});
        QVERIFY(WithTextDialog(window, [&](CVidoriaTextDlg &d) {
            // The live preview follows typing.
            QWidget *text = GetDlgItem(&d, IDC_TEXT_EDIT);
            text->setFocus();
            QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(text, QStringLiteral("Gone"));
            QVERIFY(d.GetWorkingSettings()->text.endsWith(QLatin1String("Gone")));
            QCOMPARE(MainWindowProbe(window).Road().Picture().GetDisplayState(), DisplayState::DISPLAY_WITH_TEXT);
            // While the dialog is open, the picture box shows the preview picture with the text.
            QVERIFY(shows(window, MainWindowProbe(window).Road().Picture().GetTextPath()));
            QTest::mouseClick(GetDlgItem(&d, IDCANCEL), Qt::LeftButton);
        }));
        // Cancel returns the window to the fitted picture without text.
        QCOMPARE(MainWindowProbe(window).Road().Picture().GetDisplayState(), DisplayState::DISPLAY_FITTED);
        QVERIFY(shows(window, MainWindowProbe(window).Road().Picture().GetFittedPath()));
        QCOMPARE(MainWindowProbe(window).TextSettings().enabled, 0);
        // Cancel leaves the applied settings at their defaults, with the text still off.
        QVERIFY(MainWindowProbe(window).TextSettings().IsSameAs(TextOverlaySettings()));
        QVERIFY(!GetDlgItem(&window, IDC_ADD_TEXT)->isHidden());
        QVERIFY(catcher.shown.isEmpty());
    }

    void textOffAndOnStartsFromTheLastOk()
    {
        MessageCatcher catcher;
        CountingWindow window;
        QVERIFY(UpOnScreen(window));
        QVERIFY(WithTextDialog(window, [&](CVidoriaTextDlg &d) {
            SetWindowText(GetDlgItem(&d, IDC_TEXT_EDIT), QStringLiteral("Kept\r\nfor later"));
            // Chooses placement 7 so the reopened dialog can be checked for it.
            QTest::mouseClick(GetDlgItem(&d, IDC_TEXT_PLACEMENT_FIRST + 7), Qt::LeftButton);
            QTest::mouseClick(GetDlgItem(&d, IDOK), Qt::LeftButton);
        }));
        QCOMPARE(MainWindowProbe(window).TextSettings().enabled, 1);
        // Text off only switches the caption off and keeps the settings from the last OK.
        QTest::mouseClick(GetDlgItem(&window, IDC_TEXT_OFF), Qt::LeftButton);
        QCOMPARE(MainWindowProbe(window).TextSettings().enabled, 0);
        QCOMPARE(MainWindowProbe(window).Road().Picture().GetDisplayState(), DisplayState::DISPLAY_FITTED);
        QString reopenedText;
        int reopenedPlacement = -1;
        QVERIFY(WithTextDialog(window, [&](CVidoriaTextDlg &d) {
            // The reopened dialog's controls are read while it is up; the dot that is checked
            // gives the placement.
            reopenedText = GetWindowText(GetDlgItem(&d, IDC_TEXT_EDIT));
            for (int i = 0; i < 9; ++i)
                if (qobject_cast<CCheckDot *>(GetDlgItem(&d, IDC_TEXT_PLACEMENT_FIRST + i))->GetCheck())
                    reopenedPlacement = i;
            QTest::mouseClick(GetDlgItem(&d, IDCANCEL), Qt::LeftButton);
        }));
        QCOMPARE(reopenedText, QStringLiteral("Kept\r\nfor later"));
        // Text and placement both come back from the last OK.
        QCOMPARE(reopenedPlacement, 7);
        // Cancelling the reopened dialog leaves the text off.
        QCOMPARE(MainWindowProbe(window).TextSettings().enabled, 0);
        QVERIFY(catcher.shown.isEmpty());
    }
};

QTEST_MAIN(TestTextRoad)
#include "tst_textroad.moc"

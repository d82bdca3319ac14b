// The main window's playback commands on the preview player, with the real
// sound server: what the user chose, played, cleared and played again.
#include "controls/cbitmapbuttonexs.h"
#include "core/appsettings.h"
#include "core/audiopreviewplayer.h"
#include "platform/audio/bass.h"
#include "platform/messages.h"
#include "platform/messagewindow.h"
#include "platform/widgets/dialogtemplate.h"
#include "resources/resourceids.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/mainwindowsupport.h"
#include "tests/support/testsupport.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

QList<int> shownOf(CVidoriaDlg &window, const QList<int> &ids)
{
    QList<int> shown;
    for (int id : ids)
        if (!GetDlgItem(&window, id)->isHidden())
            shown.append(id);
    return shown;
}

DWORD playerActivity()
{
    return BASS_ChannelIsActive(g_pAudioPreviewPlayer->stream);
}

} // namespace

class TestPlaybackCommands : public QObject
{
    Q_OBJECT

    QTemporaryDir files;
    QString tone;
    std::unique_ptr<IsolatedSettings> settings;

private slots:
    void initTestCase()
    {
        tone = MakeAudio(files.path(), QStringLiteral("tone.mp3"), 20.0);
        QVERIFY(!tone.isEmpty());
    }

    void init()
    {
        settings = std::make_unique<IsolatedSettings>();
        QVERIFY(settings->startWithGoodTools());
    }

    void cleanup()
    {
        g_bAutoPlayOnOpen = 1;
        settings.reset();
    }

    void restartNeverPlaysClearedAudio_data()
    {
        QTest::addColumn<int>("autoPlay");
        QTest::addColumn<bool>("playFirst");

        // Restart Playback, reached by a right click on the disabled Play,
        // started the cleared file again; only Stop ended it.
        QTest::newRow("auto-play, cleared while it plays") << 1 << false;
        QTest::newRow("no auto-play, cleared before playing") << 0 << false;
        QTest::newRow("no auto-play, played, cleared") << 0 << true;
    }

    void restartNeverPlaysClearedAudio()
    {
        QFETCH(int, autoPlay);
        QFETCH(bool, playFirst);
        g_bAutoPlayOnOpen = autoPlay;
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(MainWindowOnScreen(window));
        DropFiles(&window, {tone});
        QCOMPARE(MainWindowProbe(window).Road().AudioPath(), tone);
        if (playFirst)
            QTest::mouseClick(GetDlgItem(&window, IDC_PLAY), Qt::LeftButton);

        QTest::mouseClick(GetDlgItem(&window, IDC_CLEAR_AUDIO), Qt::LeftButton);
        QVERIFY(MainWindowProbe(window).Road().AudioPath().isEmpty());
        QVERIFY(playerActivity() != BASS_ACTIVE_PLAYING);
        // What the menu's choice posts, however the menu was reached.
        SendMessage(&window, WM_COMMAND, ID_RESTART_PLAYBACK, 0);
        QCOMPARE(playerActivity(), DWORD(BASS_ACTIVE_STOPPED));
        QCOMPARE(shownOf(window, {IDC_PLAY, IDC_PAUSE}), QList<int>{IDC_PLAY});
        QVERIFY(!GetDlgItem(&window, IDC_PLAY)->isEnabled());
        QVERIFY(g_pAudioPreviewPlayer->path.isEmpty());

        // Chosen again, it plays again: at once with auto-play, else on Play.
        DropFiles(&window, {tone});
        if (!autoPlay)
            QTest::mouseClick(GetDlgItem(&window, IDC_PLAY), Qt::LeftButton);
        QCOMPARE(playerActivity(), DWORD(BASS_ACTIVE_PLAYING));
        QCOMPARE(shownOf(window, {IDC_PLAY, IDC_PAUSE}), QList<int>{IDC_PAUSE});
        QVERIFY(catcher.shown.isEmpty());
    }
};

QTEST_MAIN(TestPlaybackCommands)
#include "tst_playbackcommands.moc"

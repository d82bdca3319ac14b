// The FFmpeg libraries are mapped only once a file is read: the main window
// comes up without them and reads audio once the user gives it a file; when
// they cannot be loaded, files are refused as unreadable and nothing breaks.
#include "core/fontlist.h"
#include "platform/audio/bass.h"
#include "platform/media/ffmpeglibraries.h"
#include "platform/videostreamend.h"
#include "tests/encoding/encodingfixtures.h"
#include "tests/support/mainwindowprobe.h"
#include "tests/support/mainwindowsupport.h"
#include "tests/support/testsupport.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

// Set in the copy of this test that runs with a damaged library: the folder
// of the files the first copy made.
constexpr char kDamagedRun[] = "VIDORIA_TEST_DAMAGED_FFMPEG";

// The FFmpeg libraries this process has mapped, by file name.
QStringList mappedFfmpegLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(maps unreadable)")};
    const QByteArrayList sonames = FfmpegSonames();
    QStringList mapped;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QByteArray name = QFileInfo(QString::fromLocal8Bit(line.mid(line.indexOf('/')))).fileName().toLocal8Bit();
        for (const QByteArray &soname : sonames)
            if ((name == soname || name.startsWith(soname + '.')) && !mapped.contains(QString::fromLocal8Bit(soname)))
                mapped << QString::fromLocal8Bit(soname);
    }
    mapped.sort();
    return mapped;
}

} // namespace

class TestMediaLibraries : public QObject
{
    Q_OBJECT

    QTemporaryDir files;
    QString folder, tone, cover;
    std::unique_ptr<IsolatedSettings> settings;

private slots:
    void initTestCase()
    {
        // The encoder runs on the same libraries: the damaged run has its
        // files made by the first.
        folder = qEnvironmentVariableIsSet(kDamagedRun) ? qEnvironmentVariable(kDamagedRun) : files.path();
        tone = QDir(folder).filePath(QStringLiteral("tone.mp3"));
        cover = QDir(folder).filePath(QStringLiteral("cover.mp3"));
        if (qEnvironmentVariableIsSet(kDamagedRun))
            return;
        QCOMPARE(MakeAudio(folder, QStringLiteral("tone.mp3"), 2.0), tone);
        const QString picture = MakeSourcePicture(folder, QStringLiteral("cover.png"), 64, 64, QStringLiteral("png"));
        QCOMPARE(MakeAudioWithCover(folder, QStringLiteral("cover.mp3"), 1.0, picture), cover);
    }

    void init()
    {
        settings = std::make_unique<IsolatedSettings>();
        QVERIFY(settings->startWithGoodTools());
    }

    void cleanup() { settings.reset(); }

    // First: nothing in this process may have read a file before.
    void windowComesUpWithoutThem()
    {
        if (qEnvironmentVariableIsSet(kDamagedRun))
            QSKIP("runs with the libraries whole");
        QCOMPARE(mappedFfmpegLibraries(), QStringList());
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(MainWindowOnScreen(window));
        QTRY_VERIFY(!g_FontNames.isEmpty());
        QVERIFY(catcher.shown.isEmpty());
        QCOMPARE(mappedFfmpegLibraries(), QStringList());
        // The plug-ins loaded at start-up, from the decoders as built.
        QVERIFY(BASS_PluginLoad("bass_aac.dll", 0));
        QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_ALREADY);

        DropFiles(&window, {tone});
        QCOMPARE(MainWindowProbe(window).Road().AudioPath(), tone);
        QVERIFY(qAbs(MainWindowProbe(window).Road().AudioDuration() - 2.0) < 0.1);
        QCOMPARE(mappedFfmpegLibraries().size(), FfmpegSonames().size());
        double seconds = -1;
        QVERIFY(ReadVideoStreamEnd(cover, &seconds));
    }

    void damagedLibraryRefusesFiles()
    {
        if (!qEnvironmentVariableIsSet(kDamagedRun)) {
            // A libavcodec cut short (a failed upgrade, a full disk) found
            // before the real one.
            QTemporaryDir libraries;
            const QByteArrayList sonames = FfmpegSonames();
            const auto codecs = std::find_if(sonames.begin(), sonames.end(),
                                             [](const QByteArray &name) { return name.startsWith("libavcodec."); });
            QVERIFY(codecs != sonames.end());
            QFile damaged(QDir(libraries.path()).filePath(QString::fromLocal8Bit(*codecs)));
            QVERIFY(damaged.open(QIODevice::WriteOnly)
                    && damaged.write("\x7f"
                                     "ELF")
                        == 4);
            damaged.close();
            QProcess run;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LD_LIBRARY_PATH"), libraries.path());
            env.insert(QString::fromLatin1(kDamagedRun), folder);
            run.setProcessEnvironment(env);
            run.setProcessChannelMode(QProcess::MergedChannels);
            run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("damagedLibraryRefusesFiles")});
            QVERIFY(run.waitForFinished(60000));
            const QByteArray output = run.readAll();
            QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, output.constData());
            QVERIFY2(output.contains("Audio and video files cannot be read"), output.constData());
            return;
        }
        MessageCatcher catcher;
        CVidoriaDlg window;
        QVERIFY(MainWindowOnScreen(window));
        QTRY_VERIFY(!g_FontNames.isEmpty());
        QVERIFY(catcher.shown.isEmpty()); // the audio device needs no decoder

        DropFiles(&window, {tone});
        QVERIFY(MainWindowProbe(window).Road().AudioPath().isEmpty());
        QCOMPARE(BASS_StreamCreateFile(FALSE, QFile::encodeName(tone).constData(), 0, 0, 0), 0u);
        QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_CODEC);
        // Once the libraries are known to be missing, so are the decoders.
        QCOMPARE(BASS_PluginLoad("bass_aac.dll", 0), 0u);
        QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN);
        double seconds = -1;
        QVERIFY(!ReadVideoStreamEnd(cover, &seconds));
    }
};

QTEST_MAIN(TestMediaLibraries)
#include "tst_medialibraries.moc"

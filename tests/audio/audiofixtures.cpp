#include "audiofixtures.h"

#include "bass.h"
#include "toolsizes.h"

#include <QDir>
#include <QFile>
#include <QProcess>

AudioFixtures::AudioFixtures() = default;

QString AudioFixtures::make(const QString &name, const QStringList &arguments) const
{
    const QString out = folder.filePath(name);
    QDir().mkpath(QFileInfo(out).absolutePath());
    QProcess encoder;
    encoder.setProcessChannelMode(QProcess::MergedChannels);
    encoder.start(QStringLiteral(VIDORIA_ENCODER_PATH),
                  QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments + QStringList{out});
    if (!encoder.waitForFinished(60000) || encoder.exitCode() != 0) {
        qWarning("encoder failed for %s: %s", qPrintable(name), encoder.readAll().constData());
        return QString();
    }
    return out;
}

QString AudioFixtures::tone(const QString &name, double seconds, int rate, int channels,
                            const QStringList &codec) const
{
    return make(name, QStringList{"-f", "lavfi", "-i",
                                  QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2").arg(rate).arg(seconds),
                                  "-ac", QString::number(channels)}
                          + codec);
}

QString AudioFixtures::write(const QString &name, const QByteArray &bytes) const
{
    const QString out = folder.filePath(name);
    QDir().mkpath(QFileInfo(out).absolutePath());
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return out;
}

bool StartAudioLibrary()
{
    if (!BASS_Init(-1, 44100, 0, nullptr, nullptr) && BASS_ErrorGetCode() != BASS_ERROR_ALREADY)
        return false;
    for (const char *plugin : {"bass_aac.dll", "bass_ac3.dll", "basswma.dll", "bassflac.dll", "basscd.dll"})
        BASS_PluginLoad(plugin, 0);
    return true;
}

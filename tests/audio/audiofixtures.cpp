/*
 * Builds the test input files inside the temporary folder of AudioFixtures. make runs the encoder,
 * tone hands over to MakeAudio, write stores raw bytes, and joined reads earlier files and passes
 * their bytes to write. Each method returns the full path, or an empty string on failure, so
 * callers test isEmpty. Subfolders in a name are created before writing, and NoiseBytes gives the
 * same pseudo-random bytes on every call.
 */
#include "tests/audio/audiofixtures.h"

#include "core/toolsizes.h"
#include "tests/encoding/encodingfixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

AudioFixtures::AudioFixtures() = default;

QString AudioFixtures::make(const QString &name, const QStringList &arguments) const
{
    const QString out = folder.filePath(name);
    // Creates any subfolder that the name contains, so a name such as "a/b.wav" can be written.
    QDir().mkpath(QFileInfo(out).absolutePath());
    QProcess encoder;
    // Merging the channels lets readAll in the warning show what the encoder printed on stderr.
    encoder.setProcessChannelMode(QProcess::MergedChannels);
    encoder.start(QStringLiteral(VIDORIA_ENCODER_PATH),
                  QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments + QStringList{out});
    // A run that does not finish within 60 s counts as a failure, the same as a nonzero exit code.
    if (!encoder.waitForFinished(60000) || encoder.exitCode() != 0) {
        qWarning("encoder failed for %s: %s", qPrintable(name), encoder.readAll().constData());
        return QString();
    }
    return out;
}

QString AudioFixtures::tone(const QString &name, double seconds, int rate, int channels, const QStringList &codec) const
{
    return MakeAudio(folder.path(), name, seconds, rate, channels, codec);
}

QString AudioFixtures::write(const QString &name, const QByteArray &bytes) const
{
    const QString out = folder.filePath(name);
    QDir().mkpath(QFileInfo(out).absolutePath());
    QFile file(out);
    // A short write also counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return out;
}

QString AudioFixtures::joined(const QString &name, const QStringList &parts) const
{
    QByteArray bytes;
    for (const QString &part : parts) {
        // Parts are names inside the folder; if any one cannot be read, the result is an empty
        // string and nothing is written.
        QFile file(path(part));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        bytes += file.readAll();
    }
    return write(name, bytes);
}

QByteArray NoiseBytes(qsizetype size)
{
    QByteArray noise(size, 0);
    // The fixed seed is why repeated calls give identical bytes, so the same noise can be tried
    // under several extensions.
    QRandomGenerator rng(4711);
    for (char &c : noise)
        c = char(rng.generate() & 0xff);
    return noise;
}

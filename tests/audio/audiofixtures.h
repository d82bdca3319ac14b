#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Audio files made with the real encoder into a temporary folder.
class AudioFixtures
{
public:
    AudioFixtures();

    // Runs the encoder with arguments and name (in the folder) as its output;
    // the full path, or an empty string when the encoder failed.
    QString make(const QString &name, const QStringList &arguments) const;
    // A sine tone of seconds at rate with channels, in the format name says,
    // made as MakeAudio makes it.
    QString tone(const QString &name, double seconds, int rate = 44100, int channels = 2,
                 const QStringList &codec = {}) const;
    QString write(const QString &name, const QByteArray &bytes) const;
    // The files of the folder named in parts, one after the other, as name
    // (two Ogg files so joined make one chained file).
    QString joined(const QString &name, const QStringList &parts) const;
    QString path(const QString &name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

// size bytes of random noise, the same ones on every call.
QByteArray NoiseBytes(qsizetype size);

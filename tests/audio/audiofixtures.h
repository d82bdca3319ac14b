#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Audio files made with the real encoder into a temporary folder, and the
// audio library started as the main window starts it.
class AudioFixtures
{
public:
    AudioFixtures();

    // Runs the encoder with arguments and name (in the folder) as its output;
    // the full path, or an empty string when the encoder failed.
    QString make(const QString &name, const QStringList &arguments) const;
    // A sine tone of seconds at rate with channels, in the format name says.
    QString tone(const QString &name, double seconds, int rate = 44100, int channels = 2,
                 const QStringList &codec = {}) const;
    QString write(const QString &name, const QByteArray &bytes) const;
    QString path(const QString &name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

// BASS_Init on the default device and the five plug-ins; false when there
// is no device.
bool StartAudioLibrary();

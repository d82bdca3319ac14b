#include "core/audiofilestream.h"

#include "core/filefunctions.h"

#include <QFile>
#include <QFileInfo>

HSTREAM CreateAudioFileStream(const QString &path)
{
    // The file's own extension, not the whole path: a folder named
    // "disc.cda" or "my.flac.rips" says nothing of the files in it.
    const QString extension = GetExtension(QFileInfo(path).fileName());
    const QByteArray name = QFile::encodeName(path);
    if (extension == QLatin1String("wma"))
        return BASS_WMA_StreamCreateFile(FALSE, name.constData(), 0, 0, 0);
    if (extension == QLatin1String("cda"))
        return BASS_CD_StreamCreateFile(name.constData(), 0);
    if (extension == QLatin1String("flac"))
        return BASS_FLAC_StreamCreateFile(FALSE, name.constData(), 0, 0, 0);
    return BASS_StreamCreateFile(FALSE, name.constData(), 0, 0, 0);
}

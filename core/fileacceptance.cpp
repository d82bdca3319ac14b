/*
 * Builds the open dialogs' filter from the media extension table and decides whether a path is an
 * openable picture or audio file. The lower-case extension must first match a table row of the
 * right kind; then the file itself is looked into.
 */
#include "core/fileacceptance.h"

#include "core/audioprobe.h"
#include "core/filefunctions.h"
#include "core/mediatables.h"
#include "core/picture/picturekind.h"

namespace {

const MediaExtension *findExtension(const QString &path, int kind)
{
    const QString ext = GetExtension(path);
    // The walk stops at the table's end row, whose kind is 0.
    for (const MediaExtension *row = g_MediaExtensions; row->kind != 0; ++row)
        if (row->kind == kind && ext == QLatin1String(row->extension))
            return row;
    return nullptr;
}

QByteArray kindPart(int kind)
{
    QByteArray names = kind == MEDIA_PICTURE ? "Image Files (" : "Audio Files (";
    QByteArray patterns;
    for (const MediaExtension *row = g_MediaExtensions; row->kind != 0; ++row) {
        if (row->kind != kind)
            continue;
        names += row->extension;
        names += ", ";
        patterns += "*.";
        patterns += row->extension;
        patterns += ';';
    }
    // Cuts from the last comma, so "Image Files (jpg, png, " becomes "Image Files (jpg, png"
    // before the ")" is added.
    names.truncate(names.lastIndexOf(','));
    // Drops the ';' after the last pattern.
    patterns.chop(1);
    return names + ")#" + patterns + '#';
}

QByteArray allPart()
{
    QByteArray part = "All Openable Files (Picture & Audio Files)#";
    for (const MediaExtension *row = g_MediaExtensions; row->kind != 0; ++row) {
        part += "*.";
        part += row->extension;
        part += ';';
    }
    part.chop(1);
    return part + '#';
}

} // namespace

QByteArray BuildOpenFilter(int kind)
{
    const QByteArray picture = kindPart(MEDIA_PICTURE);
    const QByteArray audio = kindPart(MEDIA_AUDIO);
    // BuildOpenFilter(MEDIA_AUDIO) puts the audio entry first; the "All" entry is always last.
    QByteArray out = kind == MEDIA_PICTURE ? picture + audio : audio + picture;
    out += allPart();
    out += "###";
    // Each '#' becomes a NUL, so every text and pattern list is NUL-ended, and the three added
    // ones end the whole with an empty text.
    out.replace('#', '\0');
    return out;
}

int IsOpenableFile(const QString &path)
{
    return IsPictureFile(path) || IsAudioFile(path) ? 1 : 0;
}

int IsPictureFile(const QString &path)
{
    if (!findExtension(path, MEDIA_PICTURE) || !IsRegularFile(path))
        return 0;
    // The same rule as the fitted copy's, so what is accepted can be used.
    return PictureCoderOf(path).isEmpty() ? 0 : 1;
}

int IsAudioFile(const QString &path)
{
    if (!findExtension(path, MEDIA_AUDIO))
        return 0;
    // Unlike pictures, no regular-file check is made here; the probe alone judges the file.
    return ProbeAudioFile(path, nullptr) ? 1 : 0;
}

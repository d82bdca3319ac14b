#pragma once

#include <QString>

// The video being written, under a hidden name beside the output file, so
// that whatever stands at the output path stays until the video is done and
// one rename puts it in place. Removed again unless put in place.
class PartialVideo
{
public:
    PartialVideo() = default;
    ~PartialVideo();
    PartialVideo(const PartialVideo &) = delete;
    PartialVideo &operator=(const PartialVideo &) = delete;

    // Makes an empty file of its own beside outputPath,
    // ".NAME.partial-XXXXXX.EXT", keeping the extension so the encoder picks
    // the same format. It takes the permissions of the regular file it will
    // replace, else the usual ones for a new file. 0, or the errno value.
    int Create(const QString &outputPath);
    QString Path() const { return path; }
    // True when the names Create tries for outputPath fit what its folder
    // takes: the stem is shortened to keep the name short enough, but the
    // whole path is longer than outputPath.
    static bool NameFits(const QString &outputPath);

    // Flushes the file to disk and renames it over outputPath (a link there
    // is replaced, never followed). 0, or the errno value; the file stays
    // partial on failure.
    int PutInPlace();
    void Discard();

private:
    QString path;
    QString outputPath;
};

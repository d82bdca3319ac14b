#pragma once

#include "tests/support/testsupport.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs the real image tool (the one the build found); true when it exited 0.
bool RunConvert(const QStringList &arguments, QString *messages = nullptr);
QString ConvertPath();

// A JPEG, left half red and right half blue, with an EXIF orientation tag.
bool WriteJpegWithOrientation(const QString &path, int width, int height, int orientation);

// A baseline JPEG of any size, left half red and right half blue, made in a
// moment: one band of 16 rows is encoded by the tool, and its scan repeated
// with restart markers between the copies, so every band decodes alike.
bool WriteLargeJpeg(const QString &path, int width, int height);

// An animated GIF of frames frames of size, the first red and every other blue,
// made from a two-frame GIF of the tool's by repeating its second frame.
bool WriteLongGif(const QString &path, int frames, const QSize &size);

// The picture as 32-bit RGB, for pixel checks.
QImage ReadRgb(const QString &path);
bool Near(const QColor &actual, const QColor &expected, int tolerance);

// The settings, temp folder and tool every picture test starts from: a fresh
// APPDATA and TMPDIR, the real image tool, the default video size and a
// background colour that no fixture uses.
class PictureTestBed
{
public:
    PictureTestBed();
    ~PictureTestBed();

    QString path(const QString &name) const;
    QStringList tempFiles(const QString &prefix) const;

    static constexpr int kBackground = 0x123456; // 0x00RRGGBB
    static QColor backgroundColour() { return QColor(0x12, 0x34, 0x56); }

    IsolatedSettings settings;
    QTemporaryDir files;
    QTemporaryDir temp;

private:
    QByteArray oldTmpDir;
    bool hadTmpDir;
};

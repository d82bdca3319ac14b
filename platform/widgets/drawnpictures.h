#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

// The program's pictures as the build drew them at a pixel ratio of 1, kept
// in the program as plain pixels: showing one costs neither a drawing nor a
// copy. Other ratios are drawn afresh (skindrawing.h).

// The picture of that name drawn at that many pixels: read-only pixels that
// last as long as the program. A null image when the build drew none.
QImage DrawnPicture(const QString &name, const QSize &pixels);
// The size of that drawing at a pixel ratio of 1, as the build found it;
// invalid when the build drew none of that name.
QSize DrawnPictureSize(const QString &name);

// How the build lays the set out (resources/artwork/drawartwork.cpp), in the
// byte order of the machine that builds the program: a header, an entry for
// each picture, then each picture's rows, unpadded, from an offset that is a
// multiple of kAlignment.
namespace DrawnPictureSet {

inline constexpr char kResource[] = ":/artwork-drawn/pictures.bin";
inline constexpr char kMagic[8] = {'V', 'D', 'D', 'R', 'A', 'W', 'N', '1'};
inline constexpr int kAlignment = 16;
inline constexpr int kNameBytes = 48;

struct Header
{
    char magic[8];
    quint32 count;
    quint32 reserved;
};

struct Entry
{
    char name[kNameBytes]; // NUL-padded
    quint32 drawingWidth;
    quint32 drawingHeight;
    quint32 width;
    quint32 height;
    quint32 format; // QImage::Format_RGB32 when opaque, else Format_ARGB32_Premultiplied
    quint32 reserved;
    quint64 offset; // from the start of the set
};

} // namespace DrawnPictureSet

#pragma once

#include <QSize>
#include <QString>

// How the image tool holds a picture's pixels once decoded: colour alone,
// with a palette index beside it, or with an index that the copy's conversion
// to RGB then drops (grey and CMYK pictures), for a while holding both.
enum class PixelLayout { Colour, Indexed, Converted };

// What a picture file's own structure says about its first picture, read from
// its headers and block lengths alone (no pixel is decoded).
struct PictureHeader
{
    // The image tool's decoder: "JPEG", "PNG", "BMP", "GIF" or "TIFF". Empty
    // when the file is none of these, is damaged in its structure, or ends
    // before the data of its first picture does.
    QString coder;
    // The first picture's size as stored (before any EXIF turn).
    QSize size;
    // What that picture is laid onto: a GIF's logical screen; else size.
    QSize canvas;
    PixelLayout layout = PixelLayout::Converted;
};

PictureHeader ParsePictureHeader(const uchar *data, qint64 length);
PictureHeader ReadPictureHeader(const QString &path);

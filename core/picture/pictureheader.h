#pragma once

#include <QSize>
#include <QString>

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
};

PictureHeader ParsePictureHeader(const uchar *data, qint64 length);
PictureHeader ReadPictureHeader(const QString &path);

#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Sets, once for the whole program, how much a picture read in-process may
// take. Called at start-up, before any picture is read.
void StartPictureReading();

// Reads a picture file upright (EXIF orientation applied) with its embedded
// colour profile converted to sRGB, in a format a painter draws without
// conversion; null when it is no picture.
QImage ReadPictureFile(const QString &path);

// As ReadPictureFile, decoded straight at size (upright), for a view that
// shows no more pixels than that: a large photograph never sits in memory whole.
QImage ReadPictureFileAt(const QString &path, const QSize &size);

// The upright size of the picture in the file, from its header alone;
// invalid when the header tells none.
QSize PictureFileSize(const QString &path);

#pragma once

#include <QImage>
#include <QString>

// Sets, once for the whole program, how much a picture read in-process may
// take. Called at start-up, before any picture is read.
void StartPictureReading();

// Reads a picture file upright (EXIF orientation applied) with its embedded
// colour profile converted to sRGB, in a format a painter draws without
// conversion; null when it is no picture.
QImage ReadPictureFile(const QString &path);

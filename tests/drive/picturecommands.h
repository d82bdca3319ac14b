#pragma once

#include <QString>
#include <QStringList>

// The set-up the picture commands and make share: the program's start-up of
// picture reading; the image tool of the
// settings file when set, else the one the build found; the size preset
// numbered at positional[sizeIndexAt] (left as it is when sizeIndexAt is
// negative); --background as RRGGBB. False when the size is not a preset's
// number or the background does not parse.
bool DrivePictureSetUp(const QStringList &args, const QStringList &positional, int sizeIndexAt);

// "picture: PATH WxH" for the picture the main window would show.
void DrivePrintPicture(const QString &path);

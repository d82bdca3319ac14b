#pragma once

#include <QString>

// The image tool's decoder for a picture file, judged by its contents (a PNG
// named .jpg is still a PNG): "JPEG", "PNG", "BMP", "GIF" or "TIFF". Empty for
// a missing file or anything that is not one of those kinds.
QString PictureCoderOf(const QString &path);

// The sRGB colour profile pictures are converted to, or empty when this
// system has none.
QString StandardColourProfile();

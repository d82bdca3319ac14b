#pragma once

#include <QSize>
#include <QString>

// Whether the fitted copy of a file can be made, and with which of the image
// tool's decoders: "JPEG", "PNG", "BMP", "GIF" or "TIFF", judged by the file's
// own headers and length (a PNG named .jpg is still a PNG), and by what the
// tool will hold once it has decoded what the copy needs. Empty for a missing
// or empty file, any other kind, a damaged or cut-off file, or a picture too
// large for the tool. Damage inside compressed pixel data shows only when the
// tool decodes it.
QString PictureCoderOf(const QString &path, const QSize &fitInto);

// The same, for a copy of every video size.
QString PictureCoderOf(const QString &path);

// The size the tool's JPEG decoder gives when told the picture is wanted at
// hint: it decodes at the smallest of its eighths that still covers hint.
QSize JpegDecodeSize(const QSize &stored, const QSize &hint);

// The sRGB colour profile pictures are converted to, or empty when this
// system has none.
QString StandardColourProfile();

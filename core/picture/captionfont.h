#pragma once

#include <QString>

// What the image tool's -font is given for a caption in font: the name as it
// stands when the tool knows it. Otherwise the tool would draw with its
// built-in outline font, slowly and with no glyph beyond Latin, so it gets the
// file the system's font matching gives for that name, preferring a font with
// a glyph for every character of text; the name again when nothing matches.
QString CaptionFontArgument(const QString &font, const QString &text);

// The font a caption in font is drawn with, as a person reads it: the name
// itself when the tool knows it, else the family and style the system's font
// matching gives ("DejaVu Sans Book"); empty when the tool's own default
// outline font draws it.
QString CaptionFontDrawnWith(const QString &font);

// The font-matching pattern for a font named as the tool names them (words
// joined by "-") that asks for every character of text ("Arial-Black",
// "Hi" gives "Arial Black:charset=48 69").
QString FontMatchPattern(const QString &font, const QString &text);

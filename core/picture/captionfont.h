#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// What the image tool's -font is given for a caption in font: the name as it
// stands when the tool knows it and its font has a glyph for every character
// of text. Otherwise the tool would leave out what the font lacks (or, for a
// name it does not know, draw with its built-in outline font, slowly and with
// no glyph beyond Latin), so it gets a file from the system's sorted matches
// for that name: the first that holds every character, else the one that holds
// the most. The name again when nothing matches.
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

// The characters in a font matcher's charset text ("20-7e a0 4e00-9fff"), as
// sorted ranges of code points.
QList<QPair<uint, uint>> ParseFontCharset(const QByteArray &text);

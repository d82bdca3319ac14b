#pragma once

#include <QString>
#include <QStringList>

struct TextOverlaySettings;

// The image tool's argument lists, one argument per element, and the escapes
// that keep outside text from meaning anything to the tool.

// The caption as -annotate must be given it so that it renders as typed:
// every line break (CR LF, LF or a lone CR) becomes \n, and \ " % & @ each get
// a backslash, which stops escapes, property expansion (%w, %[fx:...]),
// entities (&amp;) and the read-a-file form (@name).
QString EscapeAnnotateText(const QString &text);

// "#rrggbb" from 0x00RRGGBB.
QString ImageToolColour(int rrggbb);

// A file the tool writes: an explicit plain BMP, with % doubled so the name is
// not taken as a frame-number pattern.
QString ImageToolOutputName(const QString &path);

// A file the tool reads with the decoder named (JPEG, PNG, BMP, GIF, TIFF), so
// its contents cannot pick another one.
QString ImageToolInputName(const QString &coder, const QString &path);

// True when the tool would not read path, given to FittedPictureArguments,
// as the file of that name, so it must be handed over under a plain name.
bool FittedInputNeedsPlainName(const QString &coder, const QString &path);

// Scales to fit inside width x height and pads to exactly that size. Only the
// first frame is read (a GIF's laid onto its canvas), a JPEG decoded no larger
// than the copy needs (see JpegDecodeSize); the picture is turned upright,
// converted to sRGB (through colourProfile when one is given), and flattened
// onto the background.
QStringList FittedPictureArguments(const QString &coder, const QString &source, int width, int height, int background,
                                   const QString &destination, const QString &colourProfile);

// Draws the caption (after its shadow, when on) onto input, in font (a name
// or a font file) or, when that is empty, in the settings' font.
QStringList TextOverlayArguments(const QString &input, const TextOverlaySettings &settings, const QString &output,
                                 const QString &font = QString());

QStringList BlankCanvasArguments(int width, int height, int background, const QString &canvasPath);

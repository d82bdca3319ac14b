#pragma once

#include <QString>
#include <QStringList>

struct TextOverlaySettings;

// Probes the audio and runs the progress window as the create request does,
// printing "progress:" lines, any messages and the "result:" line. A negative
// cancelAfter never cancels. The exit code of the command.
int DriveEncode(const QString &picture, const QString &audio, int sizeIndex, const QString &output,
                double cancelAfter);

// The caption options that make and caption share, onto caption's defaults,
// with the caption turned on: --text as typed ("\n" a line break as the text
// dialog makes it, CR LF; "\\" one backslash), --font, --size, --color and
// --shadow-color as RRGGBB, --x, --y, --placement, --shadow, --shadow-dx and
// --shadow-dy. False when a value does not parse or the placement is not 0-8.
bool DriveCaptionOptions(const QStringList &args, TextOverlaySettings *caption);

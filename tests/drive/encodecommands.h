#pragma once

#include "core/encoding/createroad.h"

#include <QString>
#include <QStringList>

struct TextOverlaySettings;

// The encoder of the settings when set, else the one the build found.
void DriveEncoderSetUp();
// Starts the audio library and gives the road its audio, printing
// "duration: SECONDS" or "duration: unknown" (then 0).
void DriveSetAudio(CreateRoad *road, const QString &audio);
// The progress window run offscreen as the create request runs it, printing
// "progress:" lines and any messages; Cancel is pressed after cancelAfter
// seconds unless that is negative.
ShowBuildProgress DriveProgressWindow(double cancelAfter);
// "result: done|canceled|permission-denied|failed".
void DrivePrintResult(int result);
// "result: refused" for a request refused before anything ran, else as
// DrivePrintResult.
void DrivePrintOutcome(const CreateOutcome &outcome);

// The caption options that make and caption share, onto caption's defaults,
// with the caption turned on: --text as typed ("\n" a line break as the text
// dialog makes it, CR LF; "\\" one backslash), --font, --size, --color and
// --shadow-color as RRGGBB, --x, --y, --placement, --shadow, --shadow-dx and
// --shadow-dy. False when a value does not parse or the placement is not 0-8.
bool DriveCaptionOptions(const QStringList &args, TextOverlaySettings *caption);

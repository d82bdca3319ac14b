#pragma once

#include <QStringList>

// The image tool's fonts in the order it lists them; filled once at start.
extern QStringList g_FontNames;

// Starts asking the image tool for its fonts now, so that it runs while the
// window is built; LoadFontList collects the answer.
void StartFontList();
// Ends a list started and never collected.
void EndStartedFontList();

// Asks the image tool for its fonts (or collects the list started ahead);
// 1 when at least one name was found.
int LoadFontList();

// The font names in "-list font" output: each "Font: " up to the next CR or LF.
QStringList ParseFontList(const QByteArray &output);

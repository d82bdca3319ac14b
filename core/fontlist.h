#pragma once

#include <QStringList>

// The image tool's fonts in the order it lists them; filled once at start.
extern QStringList g_FontNames;

// Asks the image tool for its fonts; 1 when at least one name was found.
int LoadFontList();

// The font names in "-list font" output: each "Font: " up to the next CR or LF.
QStringList ParseFontList(const QByteArray &output);

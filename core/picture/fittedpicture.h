#pragma once

#include <QString>

class QWidget;

struct VideoSizePreset;

// Writes source, scaled to fit preset's size and padded to exactly that size
// with background (0x00RRGGBB), to destination. 1 when done; 0 after the
// message, which for a source whose name is not UTF-8 text names that as the
// cause.
int MakeFittedPicture(QWidget *owner, const QString &source, const QString &destination, const VideoSizePreset &preset,
                      int background);

// The message of a failed fitted or text copy.
void ShowTempImageFailure(QWidget *owner, const QString &path);

#pragma once

#include <QString>

class QWidget;

// Writes source, scaled to fit the current video size and padded to exactly
// that size with the background colour, to destination. 1 when done; 0 after
// the message.
int MakeFittedPicture(QWidget *owner, const QString &source, const QString &destination);

// The message of a failed fitted or text copy.
void ShowTempImageFailure(QWidget *owner, const QString &path);

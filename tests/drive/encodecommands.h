#pragma once

#include <QString>

// Probes the audio and runs the progress window as the create request does,
// printing "progress:" lines, any messages and the "result:" line. A negative
// cancelAfter never cancels. The exit code of the command.
int DriveEncode(const QString &picture, const QString &audio, int sizeIndex, const QString &output,
                double cancelAfter);

#pragma once

#include "platform/wintypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class MessageWindow;

constexpr int kToolLineBufferSize = 1024;
constexpr int kToolReadSize = 512;

// Set to 1 to stop the running tool; cleared when a run starts and kept after it.
extern volatile int g_bCancelToolRun;
// Output of the line sink's runs not yet ended by a CR; outlives the runs.
extern char g_szToolLineBuffer[kToolLineBufferSize];

// Dispatches every event waiting for this thread and returns.
void PumpMessages();

// Runs the tool hidden with its output captured. output (when given) gets the
// whole output; lineSink (when given) gets it as UWM_TOOL_OUTPUT_LINE pieces.
// Windows stay responsive: the loop waits for output, the child's end or a
// user event. 1 when the tool was started (also when cancelled), 0 when it
// could not be. exitCode (when given) receives the exit status, -1 when the
// tool did not end by itself.
int RunTool(const QStringList &arguments, QByteArray *output, MessageWindow *lineSink,
            const QString &toolPath, int *exitCode = nullptr);

// Cuts one piece of output into lines at CR and sends each to lineSink.
void ForwardToolOutputLines(const char *chunk, MessageWindow *lineSink);

#pragma once

#include "platform/wintypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class MessageWindow;

constexpr int kToolLineBufferSize = 1024;
constexpr int kToolReadSize = 512;

// Set to 1 to stop the running tool; kept after the run.
extern volatile int g_bCancelToolRun;
// Output of the line sink's runs not yet ended by a CR; outlives the runs.
extern char g_szToolLineBuffer[kToolLineBufferSize];

// Dispatches every event waiting for this thread and returns.
void PumpMessages();

// Whether a cancel given before a run starts counts for it. A run nobody can
// cancel starts fresh, so an earlier job's cancel never stops it. A job that
// takes a cancel from the moment its window opens clears the flag there and
// keeps what was given since: such a run, cancelled before it starts, starts
// nothing.
enum class EarlierCancel { Cleared, Kept };

// Runs the tool hidden with its output captured. output (when given) gets the
// whole output; lineSink (when given) gets it as UWM_TOOL_OUTPUT_LINE pieces.
// Windows stay responsive: the loop waits for output, the child's end or a
// user event. 1 when the tool was started or cancelled (also before it could
// start), 0 when it could not be started. exitCode (when given) receives the
// exit status, -1 when the tool did not end by itself.
int RunTool(const QStringList &arguments, QByteArray *output, MessageWindow *lineSink, const QString &toolPath,
            int *exitCode = nullptr, EarlierCancel earlierCancel = EarlierCancel::Cleared);

// Cuts one piece of output into lines at CR and sends each to lineSink.
void ForwardToolOutputLines(const char *chunk, MessageWindow *lineSink);

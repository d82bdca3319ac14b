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

// The most output a run's tool may write; a run whose tool writes more is
// ended there. No real run comes near it: a long encode writes a few
// megabytes, the image tool far less.
constexpr qint64 kToolOutputLimit = qint64(256) << 20;

// Runs the tool hidden with its output captured. output (when given) gets the
// output as KeptToolOutput keeps it (core/tooloutput.h): the whole output of
// any real run, with the lines holding one of keptWords kept past its
// opening; lineSink (when given) gets it all as UWM_TOOL_OUTPUT_LINE pieces.
// Windows stay responsive: the loop waits for output, the child's end or a
// user event. 1 when the tool was started or cancelled (also before it could
// start), 0 when it could not be started. exitCode (when given) receives the
// exit status, -1 when the tool did not end by itself.
int RunTool(const QStringList &arguments, QByteArray *output, MessageWindow *lineSink, const QString &toolPath,
            int *exitCode = nullptr, EarlierCancel earlierCancel = EarlierCancel::Cleared,
            const QList<QByteArray> &keptWords = {});

// Whether the last run to end was ended for passing kToolOutputLimit.
bool LastToolRunPassedOutputLimit();

// True while a run waits for its tool: a handler that the wait let in runs
// inside it, and the run's caller goes on once the handler has returned.
bool ToolRunUnderWay();

// Marks a wait for a tool from its start to its end, for ToolRunUnderWay.
class ToolRunWait
{
public:
    ToolRunWait();
    ~ToolRunWait();
    ToolRunWait(const ToolRunWait &) = delete;
    ToolRunWait &operator=(const ToolRunWait &) = delete;
};

// Cuts one piece of output into lines at CR and sends each to lineSink.
void ForwardToolOutputLines(const char *chunk, MessageWindow *lineSink);

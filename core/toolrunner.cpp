/*
 * Runs an external tool through ToolProcess and reads its output in pieces of at most
 * kToolReadSize bytes, letting the Qt event loop run between reads. Each piece goes two ways.
 * ForwardToolOutputLines joins pieces in the shared g_szToolLineBuffer and sends each CR-ended
 * line to the sink. KeptToolOutput bounds what is kept, and its Text becomes the caller's output.
 * State lasting across runs is the cancel flag, the line buffer, the count of waits kept by
 * ToolRunWait, and whether the last run passed the output limit.
 */
#include "core/toolrunner.h"

#include "core/tooloutput.h"
#include "platform/messages.h"
#include "platform/messagewindow.h"
#include "platform/toolprocess.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <cstring>

volatile int g_bCancelToolRun = 0;
char g_szToolLineBuffer[kToolLineBufferSize] = {};

void PumpMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {

int runsWaiting = 0;
bool lastRunPassedLimit = false;

void sendLine(MessageWindow *lineSink, const char *text)
{
    SendMessage(lineSink, UWM_TOOL_OUTPUT_LINE, MessageParam::PointerWParam(text), 0);
}

} // namespace

bool LastToolRunPassedOutputLimit()
{
    return lastRunPassedLimit;
}

bool ToolRunUnderWay()
{
    return runsWaiting > 0;
}

ToolRunWait::ToolRunWait()
{
    ++runsWaiting;
}

ToolRunWait::~ToolRunWait()
{
    --runsWaiting;
}

int RunTool(const QStringList &arguments, QByteArray *output, MessageWindow *lineSink, const QString &toolPath,
            int *exitCode, EarlierCancel earlierCancel, const QList<QByteArray> &keptWords)
{
    // Reset before any early return, so a run that never starts never reports an earlier run's
    // limit.
    lastRunPassedLimit = false;
    if (earlierCancel == EarlierCancel::Cleared)
        g_bCancelToolRun = 0;
    if (output)
        output->clear();
    if (exitCode)
        *exitCode = -1;
    // With Kept, a cancel given before this call returns 1 without starting the tool, with output
    // empty and the exit code -1.
    if (g_bCancelToolRun == 1)
        return 1;

    ToolProcess process;
    if (!process.Start(toolPath, arguments))
        return 0;
    // Made only after Start succeeds, so a tool that fails to start never counts as a run under
    // way.
    const ToolRunWait waiting;

    KeptToolOutput kept(keptWords);
    qint64 written = 0;
    bool passedLimit = false;
    // One byte more than a read, for the NUL written after the bytes.
    char piece[kToolReadSize + 1];
    for (;;) {
        // Checked at the top of the next turn, so the piece that passed the limit is still
        // forwarded and kept before the kill.
        if (g_bCancelToolRun == 1 || passedLimit) {
            process.Kill();
            break;
        }
        const QByteArray bytes = process.Read(kToolReadSize);
        if (!bytes.isEmpty()) {
            written += bytes.size();
            passedLimit = written > kToolOutputLimit;
            // A NUL in the output ends the text of its piece.
            std::memcpy(piece, bytes.constData(), size_t(bytes.size()));
            piece[bytes.size()] = '\0';
            if (lineSink)
                ForwardToolOutputLines(piece, lineSink);
            if (output)
                kept.Append(piece, qsizetype(std::strlen(piece)));
            PumpMessages();
            continue;
        }
        if (process.HasEnded())
            break;
        // Sleeps until output arrives, the child ends or the user does something.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (output)
        *output = kept.Text();
    if (exitCode)
        *exitCode = process.ExitCode();
    // Read by the caller right after the run, as the cancel flag is.
    lastRunPassedLimit = passedLimit;
    return 1;
}

void ForwardToolOutputLines(const char *chunk, MessageWindow *lineSink)
{
    const size_t held = std::strlen(g_szToolLineBuffer);
    const size_t incoming = std::strlen(chunk);
    // If the text held plus this piece cannot fit with its NUL, both are sent as they stand, even
    // with no CR, and the buffer is emptied. For example, 700 held plus 400 incoming is 1100,
    // which is at least 1024.
    if (held + incoming >= size_t(kToolLineBufferSize)) {
        if (held)
            sendLine(lineSink, g_szToolLineBuffer);
        if (incoming)
            sendLine(lineSink, chunk);
        std::memset(g_szToolLineBuffer, 0, sizeof g_szToolLineBuffer);
        return;
    }
    std::memcpy(g_szToolLineBuffer + held, chunk, incoming + 1);
    // The text after the last CR stays held for the next piece. An LF after a CR begins the next
    // line's text.
    while (char *cr = std::strchr(g_szToolLineBuffer, '\r')) {
        *cr = '\0';
        // The sink may run a tool of its own; hand it a copy, not the buffer.
        char line[kToolLineBufferSize];
        std::memcpy(line, g_szToolLineBuffer, size_t(cr - g_szToolLineBuffer) + 1);
        const size_t rest = std::strlen(cr + 1);
        std::memmove(g_szToolLineBuffer, cr + 1, rest + 1);
        sendLine(lineSink, line);
    }
}

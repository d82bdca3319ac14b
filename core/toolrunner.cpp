#include "core/toolrunner.h"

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

void sendLine(MessageWindow *lineSink, const char *text)
{
    SendMessage(lineSink, UWM_TOOL_OUTPUT_LINE, MessageParam::PointerWParam(text), 0);
}

} // namespace

int RunTool(const QStringList &arguments, QByteArray *output, MessageWindow *lineSink, const QString &toolPath,
            int *exitCode, EarlierCancel earlierCancel)
{
    if (earlierCancel == EarlierCancel::Cleared)
        g_bCancelToolRun = 0;
    if (output)
        output->clear();
    if (exitCode)
        *exitCode = -1;
    if (g_bCancelToolRun == 1)
        return 1;

    ToolProcess process;
    if (!process.Start(toolPath, arguments))
        return 0;

    char piece[kToolReadSize + 1];
    for (;;) {
        if (g_bCancelToolRun == 1) {
            process.Kill();
            break;
        }
        const QByteArray bytes = process.Read(kToolReadSize);
        if (!bytes.isEmpty()) {
            // A NUL in the output ends the text of its piece.
            std::memcpy(piece, bytes.constData(), size_t(bytes.size()));
            piece[bytes.size()] = '\0';
            if (lineSink)
                ForwardToolOutputLines(piece, lineSink);
            if (output)
                output->append(piece, int(std::strlen(piece)));
            PumpMessages();
            continue;
        }
        if (process.HasEnded())
            break;
        // Sleeps until output arrives, the child ends or the user does something.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (exitCode)
        *exitCode = process.ExitCode();
    return 1;
}

void ForwardToolOutputLines(const char *chunk, MessageWindow *lineSink)
{
    const size_t held = std::strlen(g_szToolLineBuffer);
    const size_t incoming = std::strlen(chunk);
    if (held + incoming >= size_t(kToolLineBufferSize)) {
        if (held)
            sendLine(lineSink, g_szToolLineBuffer);
        if (incoming)
            sendLine(lineSink, chunk);
        std::memset(g_szToolLineBuffer, 0, sizeof g_szToolLineBuffer);
        return;
    }
    std::memcpy(g_szToolLineBuffer + held, chunk, incoming + 1);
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

#include "platform/widgets/displayapplication.h"

#include "platform/terminationsignals.h"

#include <QList>
#include <QStringList>

#include <cstdio>

namespace {

// A message of the window system's start, held until it is known whether the
// start worked: then it is passed on as it came; when it failed, the one line
// replaces them all.
struct HeldMessage
{
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

QList<HeldMessage> &heldMessages()
{
    static QList<HeldMessage> held;
    return held;
}

void namedIfSet(QStringList &names, const char *variable)
{
    if (qEnvironmentVariableIsSet(variable))
        names.append(QStringLiteral("%1=%2").arg(QLatin1String(variable), qEnvironmentVariable(variable)));
}

// Names the display that was tried.
QString noDisplayLine()
{
    QStringList tried;
    namedIfSet(tried, "DISPLAY");
    namedIfSet(tried, "WAYLAND_DISPLAY");
    QString line = tried.isEmpty()
        ? QStringLiteral("Vidoria: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set")
        : QStringLiteral("Vidoria: no display found at ") + tried.join(QStringLiteral(", "));
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        line += QStringLiteral(" (QT_QPA_PLATFORM=%1)").arg(qEnvironmentVariable("QT_QPA_PLATFORM"));
    return line;
}

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", noDisplayLine().toLocal8Bit().constData());
        // Ends what the program started before it looked for the display.
        EndProgramNow(1);
    }
    heldMessages().append({type, context.file, context.line, context.function, context.category, text});
}

// Without XDG_RUNTIME_DIR the toolkit warns while it looks for a sandbox's
// marker in a runtime folder it guesses. The program chooses its own runtime
// folder without the variable (instancerecord.cpp), so the guess is no news
// to the user at every start.
bool isRuntimeFolderGuess(const HeldMessage &m)
{
    return m.type == QtWarningMsg && m.text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

// A field the context did not carry stays absent when the message is passed on.
const char *orNull(const QByteArray &field)
{
    return field.isNull() ? nullptr : field.constData();
}

} // namespace

std::unique_ptr<QApplication> MakeDisplayApplication(int &argc, char **argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(holdOrEnd);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage &m : std::as_const(heldMessages())) {
        if (isRuntimeFolderGuess(m))
            continue;
        const QMessageLogContext context(orNull(m.file), m.line, orNull(m.function), orNull(m.category));
        qt_message_output(m.type, context, m.text);
    }
    heldMessages().clear();
    return app;
}

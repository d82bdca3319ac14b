// Runs the program's core without a person in front of it: every message box
// is printed as "message: CAPTION | TEXT | RESULT" and answered at once.
#include "platform/instancerecord.h"
#include "platform/messagebox.h"
#include "platform/terminationsignals.h"
#include "tests/drive/drivecommands.h"

#include <QApplication>

namespace {

QString buttonName(int id)
{
    switch (id) {
    case IDOK: return QStringLiteral("ok");
    case IDCANCEL: return QStringLiteral("cancel");
    case IDYES: return QStringLiteral("yes");
    case IDNO: return QStringLiteral("no");
    }
    // Ids other than these four print as their number.
    return QString::number(id);
}

int buttonId(const QString &name)
{
    if (name == QLatin1String("yes"))
        return IDYES;
    if (name == QLatin1String("no"))
        return IDNO;
    if (name == QLatin1String("ok"))
        return IDOK;
    if (name == QLatin1String("cancel"))
        return IDCANCEL;
    // 0 for an unknown name, which leaves every message box at its default button.
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallTerminationHandling();
    // As the program starts: what killed runs left goes, and this run keeps its own record.
    StartInstanceRecord();

    QStringList arguments = app.arguments().mid(1);
    int answer = 0;
    // Only the first --answer and its value are removed, before the command name is read, so the
    // command never sees them.
    const int at = arguments.indexOf(QStringLiteral("--answer"));
    if (at >= 0 && at + 1 < arguments.size()) {
        answer = buttonId(arguments[at + 1]);
        arguments.remove(at, 2);
    }

    SetMessageBoxPresenter([answer](QWidget *, const QString &caption, const QString &text, UINT style) {
        const MessageBoxButtons b = ButtonsForStyle(style);
        // The chosen answer is used only when the box offers that button; a yes/no box met with
        // --answer ok gets its default button.
        const int result = answer && b.buttons.contains(answer) ? answer : b.defaultButton;
        QString oneLine = text;
        // CR LF is replaced first and lone LF after, so each line break prints as one \n and the
        // message stays on one line.
        oneLine.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(u'\n', QStringLiteral("\\n"));
        DrivePrint(QStringLiteral("message: %1 | %2 | %3").arg(caption, oneLine, buttonName(result)));
        return result;
    });

    const int code = arguments.isEmpty() ? -1 : RunDriveCommand(arguments.first(), arguments.mid(1));
    // Both a missing command and a command's -1 print the usage and exit with 2.
    if (code == -1) {
        DrivePrint(QStringLiteral("usage: vidoria-drive [--answer yes|no|ok|cancel] COMMAND ..."));
        for (const QString &line : DriveUsage())
            DrivePrint(line);
        return 2;
    }
    return code;
}

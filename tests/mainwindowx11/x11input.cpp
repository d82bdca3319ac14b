/*
 * Drives a real X server through the xprop and xdotool command-line tools and reads back what the
 * server and window manager report. Every query goes through RunX11Tool, which runs the tool,
 * waits up to ten seconds and hands back its standard output. The other functions build the tool's
 * arguments from the window's X id and pick numbers out of that text with regular expressions.
 * Input steps go through XInput, which fails the running test when xdotool exits non-zero and then
 * waits before returning.
 */
#include "tests/mainwindowx11/x11input.h"

#include <QProcess>
#include <QRegularExpression>
#include <QWidget>
#include <QtTest>

QString RunX11Tool(const QString &tool, const QStringList &arguments, int *exitCode)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(10000);
    // A crash or kill gives -1, so it cannot be mistaken for an exit code of zero.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

std::optional<QMargins> ServerFrame(const QWidget &window)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
                                              .match(RunX11Tool(QStringLiteral("xprop"),
                                                                {QStringLiteral("-id"), QString::number(window.winId()),
                                                                 QStringLiteral("_NET_FRAME_EXTENTS")}));
    // There is no match until the window manager has set the property, so a caller can poll until
    // a value appears.
    if (!match.hasMatch())
        return std::nullopt;
    // The property lists left, right, top and bottom, so captures 2 and 3 swap into QMargins
    // order; for "= 2, 3, 30, 4" this gives left 2, top 30, right 3, bottom 4.
    return QMargins(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(),
                    match.captured(4).toInt());
}

QString WindowManagerCheckWindow()
{
    const QRegularExpression id(QStringLiteral("window id # (0x[0-9a-f]+)"));
    const QString root = id.match(RunX11Tool(QStringLiteral("xprop"),
                                             {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}))
                             .captured(1);
    if (root.isEmpty())
        return QString();
    // The child window named by the root must name itself again; if a manager has exited and left
    // its property behind, that child is gone, xprop prints no id and the result is empty.
    const QString self = id.match(RunX11Tool(QStringLiteral("xprop"),
                                             {QStringLiteral("-id"), root, QStringLiteral("_NET_SUPPORTING_WM_CHECK")}))
                             .captured(1);
    return self == root ? root : QString();
}

void XInput(const QStringList &steps)
{
    int code = 0;
    RunX11Tool(QStringLiteral("xdotool"), steps, &code);
    // The failure message carries the whole xdotool command.
    QVERIFY2(code == 0, qPrintable(QStringLiteral("xdotool ") + steps.join(QLatin1Char(' '))));
    QTest::qWait(150);
}

void PointerTo(const QPoint &p)
{
    XInput({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
}

void PointerRelease(int button)
{
    XInput({QStringLiteral("mouseup"), QString::number(button)});
}

void DoubleClickAt(const QPoint &p)
{
    PointerTo(p);
    // Button 1 is clicked twice, 80 ms apart, after the pointer has been moved to the point.
    XInput({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
            QStringLiteral("80"), QStringLiteral("1")});
}

void PressKeys(const QString &keys)
{
    XInput({QStringLiteral("key"), keys});
}

QRect ServerGeometry(const QWidget &window)
{
    const QString shell =
        RunX11Tool(QStringLiteral("xdotool"),
                   {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window.winId())});
    // Reads one KEY=value line of the --shell output; a missing key converts an empty capture to
    // 0, and the minus sign allows positions off-screen.
    auto value = [&shell](const char *key) {
        return QRegularExpression(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(key)),
                                  QRegularExpression::MultilineOption)
            .match(shell)
            .captured(1)
            .toInt();
    };
    return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
}

QSize ServerMinimumSize(const QWidget &window)
{
    const QString hints =
        RunX11Tool(QStringLiteral("xprop"),
                   {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("WM_NORMAL_HINTS")});
    const QRegularExpressionMatch minimum =
        QRegularExpression(QStringLiteral("minimum size: (\\d+) by (\\d+)")).match(hints);
    // With no "minimum size" line in the hints, an invalid QSize comes back.
    return minimum.hasMatch() ? QSize(minimum.captured(1).toInt(), minimum.captured(2).toInt()) : QSize();
}

bool StartOffscreenWithoutDisplay()
{
    // Any non-empty DISPLAY is taken as a server.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

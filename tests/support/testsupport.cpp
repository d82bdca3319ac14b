#include "tests/support/testsupport.h"

#include "core/appsettings.h"
#include "core/fontlist.h"
#include "core/paths.h"
#include "core/toolsizes.h"
#include "platform/desktoplaunch.h"
#include "platform/messagebox.h"
#include "platform/privateprofile.h"
#include "platform/widgets/desktopservices.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPair>
#include <QTest>
#include <QTimer>
#include <QWidget>

MessageCatcher::MessageCatcher(int answer)
{
    SetMessageBoxPresenter([this, answer](QWidget *, const QString &caption, const QString &text, UINT style) {
        shown.append({caption, text, style});
        // A nonzero answer is returned for every box, whatever its buttons.
        return answer ? answer : ButtonsForStyle(style).defaultButton;
    });
}

MessageCatcher::~MessageCatcher()
{
    // The desktop's presenter comes back, not an earlier catcher's, so an inner catcher's end also
    // ends an outer one's catching.
    SetMessageBoxPresenter(ShowDesktopMessageBox);
}

IsolatedSettings::IsolatedSettings()
    : oldAppData(qgetenv("APPDATA")),
      hadAppData(qEnvironmentVariableIsSet("APPDATA"))
{
    // qgetenv gives an empty value both when the variable is unset and when it is empty, so
    // hadAppData lets the destructor tell the two cases apart.
    qputenv("APPDATA", QFile::encodeName(root.path()));
    // The globals are reset so that one test's settings do not carry into the next; the destructor
    // leaves them as the test left them.
    g_strIniPath = g_strImageToolPath = g_strEncoderPath = g_strPlayerPath = QStringLiteral("x");
    g_nTargetVideoSize = 2;
    g_nDefaultBackgroundColor = 0;
    g_bAutoPlayOnOpen = 1;
}

IsolatedSettings::~IsolatedSettings()
{
    if (hadAppData)
        qputenv("APPDATA", oldAppData);
    else
        qunsetenv("APPDATA");
}

QString IsolatedSettings::dataFolder() const
{
    return JoinPath(root.path(), kDataFolderName);
}

QString IsolatedSettings::iniPath() const
{
    return JoinPath(dataFolder(), kSettingsFileName);
}

void IsolatedSettings::write(const QString &key, const QString &value) const
{
    // A fresh root has no data folder yet.
    QDir().mkpath(dataFolder());
    WritePrivateProfileString(kSettingsSection, key, value, iniPath());
}

void IsolatedSettings::writeGoodTools(const QString &except) const
{
    const QPair<QString, QString> tools[] = {
        {QStringLiteral("S1"), QStringLiteral(VIDORIA_IMAGE_TOOL_PATH)},
        {QStringLiteral("S2"), QStringLiteral(VIDORIA_ENCODER_PATH)},
        {QStringLiteral("S3"), QStringLiteral(VIDORIA_PLAYER_PATH)},
    };
    for (const auto &[key, path] : tools) {
        // With except "S2", only the image tool's and the player's paths are written.
        if (key != except)
            write(key, path);
    }
}

bool IsolatedSettings::startWithGoodTools() const
{
    writeGoodTools();
    const bool read = ReadStartupSettings();
    g_FontNames.clear();
    return read;
}

DesktopWithoutHandlers::DesktopWithoutHandlers()
{
    for (const char *variable : {"PATH", "BROWSER", "DEFAULT_BROWSER"}) {
        // An unset variable is saved as a null value, which the destructor unsets again.
        saved.append({variable, qEnvironmentVariableIsSet(variable) ? qgetenv(variable) : QByteArray()});
        qunsetenv(variable);
    }
    // PATH names only an empty folder, so no program is found by name.
    qputenv("PATH", QFile::encodeName(emptyFolder.path()));
    SetDesktopUrlOpener(nullptr);
}

DesktopWithoutHandlers::~DesktopWithoutHandlers()
{
    for (const auto &[variable, value] : std::as_const(saved)) {
        if (value.isNull())
            qunsetenv(variable.constData());
        else
            qputenv(variable.constData(), value);
    }
}

bool MainWindowOnScreen(CVidoriaDlg &window)
{
    if (!window.Create())
        return false;
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

QString WriteScript(const QString &folder, const QString &name, const QByteArray &body)
{
    const QString path = JoinPath(folder, name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // A body of "exit 1" gives a script that always fails. If the file cannot be opened, the
        // path is still returned but nothing is written.
        file.write("#!/bin/sh\n" + body + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return path;
}

void WhenModalWindow(const std::function<bool(QWidget *window)> &act)
{
    // Parented to the application, so it outlives the caller and polls every 20 ms; the clock is
    // shared by the handler's copies and deleted once done.
    auto *timer = new QTimer(qApp);
    auto *clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, act] {
        QWidget *window = QApplication::activeModalWidget();
        bool done = window && act(window);
        // If act is still refusing the window after 10 s, that window is closed; when no modal
        // window ever appeared, the timer simply stops.
        if (!done && clock->elapsed() > 10000) {
            if (window)
                window->close();
            done = true;
        }
        if (done) {
            timer->stop();
            timer->deleteLater();
            delete clock;
        }
    });
    timer->start(20);
}

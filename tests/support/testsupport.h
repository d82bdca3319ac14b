#pragma once

#include "platform/wintypes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class QWidget;

// One message box as the code showed it.
struct ShownMessage
{
    QString caption;
    QString text;
    UINT style;
};

// Catches every message box while it lives, answering each with its default
// button (or with the answer given), and brings the desktop's box back after.
class MessageCatcher
{
public:
    explicit MessageCatcher(int answer = 0);
    ~MessageCatcher();

    QList<ShownMessage> shown;
};

// A fresh, empty APPDATA for one test, with the settings variables reset.
class IsolatedSettings
{
public:
    IsolatedSettings();
    ~IsolatedSettings();

    QString dataFolder() const; // APPDATA/Vidoria 1
    QString iniPath() const;
    // Writes the three real tool paths, as the set-up step does; the key
    // except names (S1, S2 or S3) is left out.
    void writeGoodTools(const QString &except = QString()) const;
    void write(const QString &key, const QString &value) const;
    // The real tools written and the settings read as start-up reads them,
    // with no font list yet: a main window made now starts as on a first run.
    bool startWithGoodTools() const;

    QTemporaryDir root;

private:
    QByteArray oldAppData;
    bool hadAppData;
};

// While it lives, the desktop of a system with no web browser, file manager
// or xdg-open installed: the real desktop services, which look for those
// programs on PATH or take one named by BROWSER or DEFAULT_BROWSER, find none
// to start. Addresses go to the real services, not to a recorder set before;
// a test sets its recorder again afterwards. The variables come back at the end.
class DesktopWithoutHandlers
{
public:
    DesktopWithoutHandlers();
    ~DesktopWithoutHandlers();

private:
    QTemporaryDir emptyFolder;
    QList<QPair<QByteArray, QByteArray>> saved; // variable and value; a null value was unset
};

class CVidoriaDlg;
// The main window made and shown, as after start; false when it ended at once.
bool MainWindowOnScreen(CVidoriaDlg &window);

// Writes an executable shell script standing in for a misbehaving tool.
QString WriteScript(const QString &folder, const QString &name, const QByteArray &body);

// Once a modal window is up (as a nested loop shows it), calls act with it
// until act returns true. A window still open after ten seconds is closed, so
// a test that waits for the wrong window fails instead of hanging.
void WhenModalWindow(const std::function<bool(QWidget *window)> &act);

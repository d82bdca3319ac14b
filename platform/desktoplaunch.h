#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Hands work to the desktop and returns at once: none of these waits for
// what it starts.

// Opens the address in the desktop's handler for it (the web browser, the
// file manager for a folder); false when the desktop has no handler to start.
bool OpenDesktopUrl(const QUrl &url);
// Starts the program detached with exactly these arguments, no shell. Its
// input and output are the null device, so it never writes into the
// terminal the program was started from.
void StartDetachedProgram(const QString &program, const QStringList &arguments);
// Shows the file selected in the desktop's file manager; when none answers
// on the session bus, opens the file's folder instead. notShown runs when
// neither could be done: at once, or later when the bus has answered.
void ShowInFileManager(const QString &filePath, std::function<void()> notShown);

// Where OpenDesktopUrl sends addresses; its result is OpenDesktopUrl's. A
// null opener restores the desktop's; tests record the addresses, as no
// browser can be watched here.
using DesktopUrlOpener = std::function<bool(const QUrl &url)>;
void SetDesktopUrlOpener(DesktopUrlOpener opener);

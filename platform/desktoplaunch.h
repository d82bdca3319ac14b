#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Hands work to the desktop and returns at once: none of these waits for
// what it starts or reports a failure.

// Opens the address in the desktop's handler for it (the web browser, the
// file manager for a folder).
void OpenDesktopUrl(const QUrl &url);
// Starts the program detached with exactly these arguments, no shell.
void StartDetachedProgram(const QString &program, const QStringList &arguments);
// Shows the file selected in the desktop's file manager; when none answers
// on the session bus, opens the file's folder instead.
void ShowInFileManager(const QString &filePath);

// Where OpenDesktopUrl sends addresses. A null opener restores the desktop's;
// tests record the addresses, as no browser can be watched here.
using DesktopUrlOpener = std::function<void(const QUrl &url)>;
void SetDesktopUrlOpener(DesktopUrlOpener opener);

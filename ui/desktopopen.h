#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// The desktop's handlers started for the user. When the desktop cannot start
// one, a message box over owner says so and names the address or file, so
// that the user can open it by hand.

// A web page, or a page of the guide, in the web browser.
void OpenUrlOrSay(QWidget *owner, const QUrl &url);
// The file selected in the file manager, or else its folder.
void ShowFileOrSay(QWidget *owner, const QString &filePath);

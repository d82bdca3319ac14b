#pragma once

#include <QString>

class QWidget;

// The about box: the program's name and the version its own file carries.

// The box's text for the program file at programPath: nothing follows
// " - Version " when the file holds no readable version.
QString AboutBoxText(const QString &programPath);
// Shows the box for the running program and returns when it is closed.
void ShowAboutBox(QWidget *owner);

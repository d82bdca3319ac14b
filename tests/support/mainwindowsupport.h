#pragma once

#include <QString>
#include <QStringList>

class CVidoriaDlg;
class QWidget;

// The window made and on screen, as after start.
bool PutOnScreen(CVidoriaDlg &window);
// Drags the files over target and drops them there, as the desktop does.
void DropFiles(QWidget *target, const QStringList &paths);

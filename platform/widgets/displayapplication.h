#pragma once

#include <QApplication>

#include <memory>

// The application object, connected to the desktop's display. When no
// display can be reached, prints one line that says so on stderr and ends
// the program with status 1, where the window system's own start would abort
// with a message about reinstalling; what the program started before it (tool
// runs, working files, its instance record) ends as at any other end.
std::unique_ptr<QApplication> MakeDisplayApplication(int &argc, char **argv);

#pragma once

#include <QCoreApplication>

#include <memory>

// The application a bench's main() starts with. A bench of windows gets the
// widget application, on the offscreen platform unless QT_QPA_PLATFORM names
// another, with pictures read as the program reads them; a console bench a
// plain one, so that no widget work is in its figures.
class BenchSetUp
{
public:
    enum Kind { Console, Windows };

    BenchSetUp(int &argc, char **argv, Kind kind);
    ~BenchSetUp();
    BenchSetUp(const BenchSetUp &) = delete;
    BenchSetUp &operator=(const BenchSetUp &) = delete;

private:
    std::unique_ptr<QCoreApplication> app;
};

class CVidoriaDlg;
// The main window made, shown and given its font list: the window a user
// meets after start, with the settings as they were read before.
bool MainWindowUp(CVidoriaDlg &window);

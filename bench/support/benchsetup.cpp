/*
 * Makes the application object a bench runs on and keeps it for the life of the BenchSetUp, and
 * waits until the main window is fully up.
 */
#include "bench/support/benchsetup.h"

#include "core/fontlist.h"
#include "core/picture/picturefile.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QTest>

namespace {

std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv, BenchSetUp::Kind kind)
{
    if (kind == BenchSetUp::Console)
        return std::make_unique<QCoreApplication>(argc, argv);
    // Set only when unset, so a platform named in the environment wins; it must be in place before
    // the QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    // Picture reading is started only for the widget application.
    StartPictureReading();
    return app;
}

} // namespace

BenchSetUp::BenchSetUp(int &argc, char **argv, Kind kind)
    : app(makeApplication(argc, argv, kind))
{
}

BenchSetUp::~BenchSetUp() = default;

bool MainWindowUp(CVidoriaDlg &window)
{
    // The font list comes with the posted start-up message.
    return MainWindowOnScreen(window) && QTest::qWaitFor([] { return !g_FontNames.isEmpty(); }, 20000);
}

#pragma once

#include "tests/support/testsupport.h"

// The program's settings as the set-up step leaves them, with the real tools,
// in an APPDATA of the bench's own; every message box is caught and answered
// with its default button, so none waits for a user in the middle of a run.
class BenchSettings
{
public:
    BenchSettings();

    IsolatedSettings isolated;
    MessageCatcher messages;
};

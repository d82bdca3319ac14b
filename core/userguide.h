#pragma once

#include <QString>

// The folder of the user guide's pages: "user-guide" beside the program,
// where the build puts a copy, else the data folder an install puts the guide
// in, found from the program's own folder.
QString UserGuideFolder();

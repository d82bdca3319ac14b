#pragma once

// Mounting a file system (a small tmpfs that fills up) needs root. Run as
// root, a test mounts where it is: this returns true. Otherwise the current
// case (its current row) runs once more in a child of this program inside a
// private user and mount namespace, where it is root over mounts of its own
// only, and the child's verdict is this case's; or the case is skipped where
// the machine allows no such namespace. Either way this returns false and the
// test function returns at once. file and line are the caller's, for the
// report.
bool MountsAllowedHere(const char *file, int line);

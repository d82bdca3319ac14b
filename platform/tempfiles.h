#pragma once

#include <QString>

// The program's working files: every one it makes is known here, so that a
// program ended by a signal or an exit() can still remove what it made, and
// each is named in the instance's record (platform/instancerecord.h), so that
// the next start removes what a program killed outright left.

enum class TempFileCreation { Made, NameTaken, Failed };

// Makes an empty file of that name, readable and writable by the user alone,
// and only when no file of that name exists: another run's file is never
// taken over. A file made here is registered.
TempFileCreation CreateTempFile(const QString &path);
// Registers a working file made some other way (a link, a tool's output).
void RegisterTempFile(const QString &path);
// Removes the file and forgets it: a later file of that name, perhaps
// another run's, is not the program's to remove.
bool RemoveTempFile(const QString &path);
// Forgets a file that is no longer a working file (it has been put in place).
void ForgetTempFile(const QString &path);
// Leaves every registered file where it is: none is a working file any more.
void ForgetRegisteredTempFiles();
// Removes every registered file that is still there.
void RemoveRegisteredTempFiles();

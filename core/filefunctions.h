#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// 1 for a regular file of non-zero size.
int FileExists(const QString &path);
// 1 for a regular file of any size.
int IsRegularFile(const QString &path);
// The size of a regular file; 0 for anything else.
qint64 GetFileSizeOf(const QString &path);
// 1 for an existing folder; the caller's text is left as it is.
int DirectoryExists(const QString &path);
// The same, dropping one trailing separator from the caller's text first.
int DirectoryExists(QString *path);
// 1 for the root folder "/".
int IsDriveRoot(const QString &path);
// Folders have no drive letters here, so there is never anything to add.
void AddBackslashToDrive(QString &path);
// The file name after the last separator, cut at its last dot; a path without
// a separator is returned whole.
QString GetBaseName(const QString &path);
// The text before the last separator ("/" for a file in the root).
QString GetDirectoryPart(const QString &path);
// The text after the last dot of the path, in lower case.
QString GetExtension(const QString &path);
// 1 with the temp folder (canonical, no trailing separator); 0 after a message.
int GetTempFolder(QString *out);
// 1 with a time-stamped name in the temp folder, made there as an empty file
// of the program's own (a name already taken gets a counter before the
// extension); 0 and an empty name when the temp folder cannot be had or the
// file cannot be made there. The file is registered as a working file.
// tried (when given) gets the name tried last, also when it could not be made
// or its folder is missing, for the caller's message; empty when no temp
// folder is named at all.
int MakeTempFileName(const QString &prefix, QString *out, QString *tried = nullptr);
// As MakeTempFileName, showing nothing: for work started ahead of the step
// that reports on it, which then calls MakeTempFileName itself.
int MakeTempFileNameQuietly(const QString &prefix, QString *out);
// 1 when path stands for a file whose name is not UTF-8 text. Such a name
// reaches the program with U+FFFD in place of each byte that is not UTF-8,
// and then names no file at all: no tool, library or window can open it.
int IsUnreadableFileName(const QString &path);
// What the user is told of such a name: the name, not the file, is the cause.
QString UnreadableFileNameText(const QString &path);
void ShowUnreadableFileName(QWidget *owner, const QString &path);
// The chosen folder, or the empty text when cancelled or unusable.
QString BrowseForFolder(QWidget *owner, const QString &title, const QString &startFolder);
void CopyToClipboard(const QString &text);

#pragma once

#include "platform/wintypes.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// A program's version block: built into the executable by the build, found in
// the file by its mark and read back through the three calls below. In the
// file: the mark, a 32-bit little-endian length of what follows, then entries
// of a NUL-ended name, a 32-bit little-endian value length and the value.
// Names are the query paths ("\VarFileInfo\Translation" holds pairs of 16-bit
// language and code page; "\StringFileInfo\040904e4\FileVersion" a NUL-ended text).

// The mark that opens a block. Built at run time, so that the reader's own
// copy of it is never mistaken for a block in the program's file.
QByteArray VersionBlockMark();

// The bytes of a block holding entries (name, value) in order.
QByteArray MakeVersionBlock(const QList<QPair<QByteArray, QByteArray>> &entries);

// The size of the file's version block; 0 when the file has none.
DWORD GetFileVersionInfoSizeA(const QString &path, DWORD *handle);
// Copies the block into data (of at least length bytes); FALSE when there is none.
BOOL GetFileVersionInfoA(const QString &path, DWORD handle, DWORD length, void *data);
// Points *value at the value named subBlock within block and sets *length to
// its size; FALSE when the block holds no such value.
BOOL VerQueryValueA(const void *block, const QString &subBlock, const void **value, UINT *length);

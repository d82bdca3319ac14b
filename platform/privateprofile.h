#pragma once

#include "platform/wintypes.h"

#include <QList>
#include <QPair>
#include <QString>

// The settings file: one "[section]" line per section and "key=value" lines.
// Sections and keys match without regard to case; blanks around keys and
// values are dropped and one pair of enclosing quotes is removed. A UTF-8
// byte-order mark in front of the first line is passed over, and kept.

// The value, or defaultValue when the file, section or key is missing or the
// file cannot be read. A bufferSize above 0 cuts the value to bufferSize - 1
// characters; 0 keeps it whole.
QString GetPrivateProfileString(const QString &section, const QString &key, const QString &defaultValue,
                                const QString &path, int bufferSize = 0);

// Replaces the key's line in place, or adds the key (and the section, and the
// file), keeping every other line as it was. The new file is written beside
// the old one and renamed over it, so a failure leaves the old file whole.
// FALSE when the file exists but cannot be read, or cannot be written.
BOOL WritePrivateProfileString(const QString &section, const QString &key, const QString &value, const QString &path);

// Writes each key in turn as the call above does, all in one replacement of
// the file: either every key is written or the file is left as it was.
BOOL WritePrivateProfileStrings(const QString &section, const QList<QPair<QString, QString>> &keysAndValues,
                                const QString &path);

#pragma once

#include <QString>

// Reads the "FileVersion" text of a program's version block.
struct FileVersionInfo
{
    FileVersionInfo() = default;
    ~FileVersionInfo();
    FileVersionInfo(const FileVersionInfo &) = delete;
    FileVersionInfo &operator=(const FileVersionInfo &) = delete;

    // 1 when the block and its first translation pair were read, else 0.
    int Open(const QString &path);
    void Close();
    // The "FileVersion" text in the block's first language, or the empty text.
    QString GetFileVersion() const;

    char *block = nullptr;    // owned
    quint32 langCodepage = 0; // language in the high 16 bits, code page in the low
};

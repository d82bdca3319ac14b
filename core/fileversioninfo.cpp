/*
 * Loads a program's version block into an owned buffer, reads its first language and code-page
 * pair, and uses that pair to look up the FileVersion string. GetFileVersion finds nothing until
 * Open succeeds; Close and the destructor free the block.
 */
#include "core/fileversioninfo.h"

#include "platform/versionresource.h"

FileVersionInfo::~FileVersionInfo()
{
    Close();
}

int FileVersionInfo::Open(const QString &path)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &handle);
    // A size of 0 means there is no version block or it could not be read; nothing is allocated
    // then.
    if (size == 0)
        return 0;
    block = new char[size];
    const void *translation = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoA(path, handle, size, block)
        || !VerQueryValueA(block, QStringLiteral("\\VarFileInfo\\Translation"), &translation, &length) || length < 4) {
        // On failure the block is freed, so a failed Open leaves nothing behind.
        Close();
        return 0;
    }
    const auto *words = static_cast<const unsigned char *>(translation);
    // The pair is two little-endian 16-bit words: bytes 01 02 03 04 give language 0x0201 and code
    // page 0x0403, packed as 0x02010403.
    const quint32 language = quint32(words[0]) | (quint32(words[1]) << 8);
    const quint32 codePage = quint32(words[2]) | (quint32(words[3]) << 8);
    langCodepage = (language << 16) | codePage;
    return 1;
}

void FileVersionInfo::Close()
{
    delete[] block;
    block = nullptr;
    langCodepage = 0;
}

QString FileVersionInfo::GetFileVersion() const
{
    if (!block)
        return QString();
    const QString name =
        QString::asprintf("\\StringFileInfo\\%08lx\\%s", static_cast<unsigned long>(langCodepage), "FileVersion");
    const void *value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block, name, &value, &length) || length == 0)
        return QString();
    const char *text = static_cast<const char *>(value);
    // qstrnlen stops at the first NUL within length, so a terminating NUL counted in length is not
    // kept.
    return QString::fromLatin1(text, int(qstrnlen(text, length)));
}

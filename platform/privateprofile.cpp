#include "privateprofile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

namespace {

struct ProfileLine
{
    QByteArray raw;     // the line as it stands in the file, without its end
    QString section;    // set on a section line
    QString key;        // set on a key line
    QString value;      // set on a key line
    bool isSection = false;
    bool isKey = false;
};

QString trimBlanks(const QString &s)
{
    int begin = 0;
    int end = s.size();
    while (begin < end && (s[begin] == u' ' || s[begin] == u'\t'))
        ++begin;
    while (end > begin && (s[end - 1] == u' ' || s[end - 1] == u'\t'))
        --end;
    return s.mid(begin, end - begin);
}

QString unquote(const QString &s)
{
    if (s.size() >= 2) {
        const QChar first = s.front();
        if ((first == u'"' || first == u'\'') && s.back() == first)
            return s.mid(1, s.size() - 2);
    }
    return s;
}

ProfileLine parseLine(const QByteArray &raw)
{
    ProfileLine line;
    line.raw = raw;
    const QString text = trimBlanks(QString::fromUtf8(raw));
    if (text.startsWith(u'[')) {
        const int close = text.indexOf(u']');
        line.isSection = true;
        line.section = trimBlanks(text.mid(1, close < 0 ? -1 : close - 1));
        return line;
    }
    const int eq = text.indexOf(u'=');
    if (eq > 0) {
        line.isKey = true;
        line.key = trimBlanks(text.left(eq));
        line.value = unquote(trimBlanks(text.mid(eq + 1)));
    }
    return line;
}

// Reads the file into lines; false when it exists but cannot be read.
bool readProfile(const QString &path, QList<ProfileLine> &lines, QByteArray &newline)
{
    lines.clear();
    newline = "\n";
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    if (!info.isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (data.isEmpty())
        return true;
    if (data.contains("\r\n"))
        newline = "\r\n";
    QList<QByteArray> raws = data.split('\n');
    if (data.endsWith('\n'))
        raws.removeLast();
    for (QByteArray &raw : raws) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        lines.append(parseLine(raw));
    }
    return true;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString GetPrivateProfileString(const QString &section, const QString &key,
                                const QString &defaultValue, const QString &path,
                                int bufferSize)
{
    QList<ProfileLine> lines;
    QByteArray newline;
    QString result = defaultValue;
    if (readProfile(path, lines, newline)) {
        bool inSection = false;
        bool seenSection = false;
        for (const ProfileLine &line : lines) {
            if (line.isSection) {
                if (seenSection && inSection)
                    break;
                inSection = sameName(line.section, section);
                seenSection = seenSection || inSection;
            } else if (inSection && line.isKey && sameName(line.key, key)) {
                result = line.value;
                break;
            }
        }
    }
    if (bufferSize > 0 && result.size() > bufferSize - 1)
        result.truncate(bufferSize - 1);
    return result;
}

BOOL WritePrivateProfileString(const QString &section, const QString &key,
                               const QString &value, const QString &path)
{
    QList<ProfileLine> lines;
    QByteArray newline;
    if (!readProfile(path, lines, newline))
        return FALSE;

    const QByteArray keyLine = key.toUtf8() + '=' + value.toUtf8();
    int sectionAt = -1;
    int lastInSection = -1;
    int keyAt = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const ProfileLine &line = lines[i];
        if (line.isSection) {
            if (sectionAt >= 0)
                break;
            if (sameName(line.section, section)) {
                sectionAt = i;
                lastInSection = i;
            }
        } else if (sectionAt >= 0) {
            if (!trimBlanks(QString::fromUtf8(line.raw)).isEmpty())
                lastInSection = i;
            if (line.isKey && sameName(line.key, key)) {
                keyAt = i;
                break;
            }
        }
    }

    QList<QByteArray> out;
    out.reserve(lines.size() + 2);
    for (const ProfileLine &line : lines)
        out.append(line.raw);
    if (keyAt >= 0) {
        out[keyAt] = keyLine;
    } else if (sectionAt >= 0) {
        out.insert(lastInSection + 1, keyLine);
    } else {
        out.append('[' + section.toUtf8() + ']');
        out.append(keyLine);
    }

    const QByteArray data = out.join(newline) + newline;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FALSE;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return FALSE;
    }
    return file.commit() ? TRUE : FALSE;
}

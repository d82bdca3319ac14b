#include "platform/privateprofile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <vector>

namespace {

// One line of the file, without its line end.
struct Span
{
    qsizetype begin;
    qsizetype end;
};

struct ParsedLine
{
    enum Kind { Other, Section, Key } kind = Other;
    Span name{0, 0};  // the section or the key, blanks dropped
    Span value{0, 0}; // the value of a key line, blanks and one pair of quotes dropped
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

Span trimmed(const char *data, Span s)
{
    while (s.begin < s.end && isBlank(data[s.begin]))
        ++s.begin;
    while (s.end > s.begin && isBlank(data[s.end - 1]))
        --s.end;
    return s;
}

// Works on bytes and decodes only the names compared, so a huge file costs
// one pass and no copy of its lines.
ParsedLine parseLine(const char *data, Span line)
{
    ParsedLine parsed;
    const Span text = trimmed(data, line);
    if (text.begin < text.end && data[text.begin] == '[') {
        qsizetype close = text.begin + 1;
        while (close < text.end && data[close] != ']')
            ++close;
        parsed.kind = ParsedLine::Section;
        parsed.name = trimmed(data, {text.begin + 1, close});
        return parsed;
    }
    qsizetype eq = text.begin;
    while (eq < text.end && data[eq] != '=')
        ++eq;
    if (eq == text.begin || eq == text.end)
        return parsed;
    parsed.kind = ParsedLine::Key;
    parsed.name = trimmed(data, {text.begin, eq});
    Span value = trimmed(data, {eq + 1, text.end});
    if (value.end - value.begin >= 2) {
        const char first = data[value.begin];
        if ((first == '"' || first == '\'') && data[value.end - 1] == first)
            value = {value.begin + 1, value.end - 1};
    }
    parsed.value = value;
    return parsed;
}

bool sameName(const char *data, Span s, const QString &name)
{
    return QString::fromUtf8(data + s.begin, s.end - s.begin).compare(name, Qt::CaseInsensitive) == 0;
}

// Calls visit(line) for each line until it returns false; a line ends at
// CR LF, LF or a lone CR. firstLineEnd (when given) receives the first one.
template <typename Visit>
void forEachLine(const char *data, qsizetype size, QByteArray *firstLineEnd, Visit visit)
{
    qsizetype begin = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] != '\n' && data[i] != '\r')
            continue;
        const bool crlf = data[i] == '\r' && i + 1 < size && data[i + 1] == '\n';
        if (firstLineEnd && firstLineEnd->isEmpty())
            *firstLineEnd = crlf ? QByteArray("\r\n") : QByteArray(1, data[i]);
        if (!visit(Span{begin, i}))
            return;
        if (crlf)
            ++i;
        begin = i + 1;
    }
    if (begin < size)
        visit(Span{begin, size});
}

std::vector<Span> splitLines(const char *data, qsizetype size, QByteArray *firstLineEnd)
{
    std::vector<Span> lines;
    forEachLine(data, size, firstLineEnd, [&](Span line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

// The file's bytes, read whole into memory. An editor may rewrite the file
// while it is parsed: the copy keeps what was read, where a mapping of the
// file would fault once the file shrinks under it. False when it exists but
// cannot be read.
class ProfileFile
{
public:
    explicit ProfileFile(const QString &path)
        : file(path)
    {
    }

    bool open()
    {
        const QFileInfo info(file.fileName());
        if (!info.exists())
            return true;
        if (!info.isFile() || !file.open(QIODevice::ReadOnly))
            return false;
        bytes = file.readAll();
        return file.error() == QFileDevice::NoError;
    }

    // The text after a UTF-8 byte-order mark, which editors may put in front.
    const char *data() const { return bytes.constData() + markLength(); }
    qsizetype size() const { return bytes.size() - markLength(); }
    QByteArray byteOrderMark() const { return bytes.left(markLength()); }

private:
    qsizetype markLength() const
    {
        static const char mark[] = "\xEF\xBB\xBF";
        return bytes.startsWith(mark) ? 3 : 0;
    }

    QFile file;
    QByteArray bytes;
};

} // namespace

QString GetPrivateProfileString(const QString &section, const QString &key, const QString &defaultValue,
                                const QString &path, int bufferSize)
{
    QString result = defaultValue;
    ProfileFile file(path);
    if (file.open()) {
        const char *data = file.data();
        bool inSection = false;
        forEachLine(data, file.size(), nullptr, [&](Span line) {
            const ParsedLine parsed = parseLine(data, line);
            if (parsed.kind == ParsedLine::Section) {
                // Only the first section of that name counts.
                if (inSection)
                    return false;
                inSection = sameName(data, parsed.name, section);
            } else if (inSection && parsed.kind == ParsedLine::Key && sameName(data, parsed.name, key)) {
                result = QString::fromUtf8(data + parsed.value.begin, parsed.value.end - parsed.value.begin);
                return false;
            }
            return true;
        });
    }
    if (bufferSize > 0 && result.size() > bufferSize - 1)
        result.truncate(bufferSize - 1);
    return result;
}

namespace {

// A line end inside a value would turn the rest of it into lines of their own.
bool breaksLines(const QString &s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

// The file's text with the key's line replaced in place, or added at the end
// of its section (and the section at the end of the file).
QByteArray withKey(const QByteArray &text, const QString &section, const QString &key, const QString &value)
{
    const char *data = text.constData();
    QByteArray newline;
    const std::vector<Span> lines = splitLines(data, text.size(), &newline);
    if (newline.isEmpty())
        newline = "\n";

    qsizetype sectionAt = -1;
    qsizetype lastInSection = -1;
    qsizetype keyAt = -1;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const ParsedLine parsed = parseLine(data, lines[size_t(i)]);
        if (parsed.kind == ParsedLine::Section) {
            if (sectionAt >= 0)
                break;
            if (sameName(data, parsed.name, section))
                sectionAt = lastInSection = i;
        } else if (sectionAt >= 0) {
            const Span line = trimmed(data, lines[size_t(i)]);
            if (line.begin < line.end)
                lastInSection = i;
            if (parsed.kind == ParsedLine::Key && sameName(data, parsed.name, key)) {
                keyAt = i;
                break;
            }
        }
    }

    const QByteArray keyLine = key.toUtf8() + '=' + value.toUtf8();
    QByteArray out;
    out.reserve(text.size() + keyLine.size() + section.size() + 8);
    const auto appendLine = [&](const QByteArray &line) {
        out += line;
        out += newline;
    };
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const Span &line = lines[size_t(i)];
        if (i == keyAt)
            appendLine(keyLine);
        else
            appendLine(QByteArray(data + line.begin, line.end - line.begin));
        if (keyAt < 0 && i == lastInSection)
            appendLine(keyLine);
    }
    if (sectionAt < 0) {
        appendLine('[' + section.toUtf8() + ']');
        appendLine(keyLine);
    }
    return out;
}

} // namespace

BOOL WritePrivateProfileString(const QString &section, const QString &key, const QString &value, const QString &path)
{
    return WritePrivateProfileStrings(section, {{key, value}}, path);
}

BOOL WritePrivateProfileStrings(const QString &section, const QList<QPair<QString, QString>> &keysAndValues,
                                const QString &path)
{
    if (breaksLines(section))
        return FALSE;
    for (const auto &[key, value] : keysAndValues)
        if (breaksLines(key) || breaksLines(value) || key.contains(u'='))
            return FALSE;

    ProfileFile file(path);
    if (!file.open())
        return FALSE;
    // All keys go into one new file, so the old one stays whole unless every
    // one of them is written.
    QByteArray text(file.data(), file.size());
    for (const auto &[key, value] : keysAndValues)
        text = withKey(text, section, key, value);
    text.prepend(file.byteOrderMark());

    QSaveFile saved(path);
    if (!saved.open(QIODevice::WriteOnly))
        return FALSE;
    if (saved.write(text) != text.size()) {
        saved.cancelWriting();
        return FALSE;
    }
    return saved.commit() ? TRUE : FALSE;
}

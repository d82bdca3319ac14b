#include "core/picture/captionfont.h"

#include "core/appsettings.h"
#include "core/filefunctions.h"
#include "core/fontlist.h"
#include "core/toolrunner.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStandardPaths>

#include <algorithm>

namespace {

// The characters of a font, as sorted ranges of code points.
using Charset = QList<QPair<uint, uint>>;

// The tool's fonts: the program's list once start-up has loaded it, else
// asked of the tool once.
bool toolKnows(const QString &font)
{
    if (!g_FontNames.isEmpty())
        return g_FontNames.contains(font);
    static QHash<QString, QStringList> asked;
    auto found = asked.find(g_strImageToolPath);
    if (found == asked.end()) {
        QByteArray output;
        RunTool({QStringLiteral("-list"), QStringLiteral("font")}, &output, nullptr, g_strImageToolPath);
        found = asked.insert(g_strImageToolPath, ParseFontList(output));
    }
    return found->contains(font);
}

// What the system's font matching tool prints for arguments; empty when it
// fails or cannot be asked. Each answer is kept.
QByteArray askFontconfig(const QString &tool, const QStringList &arguments)
{
    static QHash<QString, QString> found;
    auto path = found.find(tool);
    if (path == found.end())
        path = found.insert(tool, QStandardPaths::findExecutable(tool));
    if (path->isEmpty())
        return QByteArray();
    static QHash<QStringList, QByteArray> answers;
    const QStringList key = QStringList{tool} + arguments;
    const auto known = answers.constFind(key);
    if (known != answers.constEnd())
        return *known;
    QByteArray output;
    int exitCode = -1;
    if (!RunTool(arguments, &output, nullptr, *path, &exitCode) || exitCode != 0)
        output.clear();
    answers.insert(key, output);
    return output;
}

// What the system's font matching says of the best font for pattern, in the
// matcher's output format; empty when nothing matches or it cannot be asked.
QString fontMatch(const QString &pattern, const QString &format)
{
    return QString::fromUtf8(
        askFontconfig(QStringLiteral("fc-match"), {QStringLiteral("--format=") + format, pattern}).trimmed());
}

QString matchedFile(const QString &pattern)
{
    const QString file = fontMatch(pattern, QStringLiteral("%{file}"));
    return FileExists(file) ? file : QString();
}

// The characters of every font file the system knows. Only the first face of
// a collection counts: a file given to the tool draws with that one.
const QHash<QString, Charset> &systemCharsets()
{
    static const QHash<QString, Charset> charsets = [] {
        QHash<QString, Charset> all;
        const QByteArray output =
            askFontconfig(QStringLiteral("fc-list"), {QStringLiteral("--format=%{file}\\t%{index}\\t%{charset}\\n")});
        for (const QByteArray &line : output.split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            if (fields.size() == 3 && fields[1] == "0")
                all.insert(QString::fromUtf8(fields[0]), ParseFontCharset(fields[2]));
        }
        return all;
    }();
    return charsets;
}

// The characters of text a font must hold: all but controls, line breaks and blanks.
QList<uint> drawnCharacters(const QString &text)
{
    QList<uint> chars = text.toUcs4();
    chars.erase(std::remove_if(chars.begin(), chars.end(), [](uint c) { return c <= 0x20; }), chars.end());
    std::sort(chars.begin(), chars.end());
    chars.erase(std::unique(chars.begin(), chars.end()), chars.end());
    return chars;
}

int coveredCount(const Charset &charset, const QList<uint> &chars)
{
    int count = 0;
    for (const uint c : chars) {
        const auto range = std::lower_bound(charset.begin(), charset.end(), c,
                                            [](const QPair<uint, uint> &r, uint v) { return r.second < v; });
        count += range != charset.end() && range->first <= c;
    }
    return count;
}

// The font file that draws chars best for pattern: the first of the system's
// sorted matches that holds every one of them, else the first that holds the
// most; empty when the matching gives nothing usable.
QString coveringFile(const QString &pattern, const QList<uint> &chars)
{
    const QByteArray sorted = askFontconfig(
        QStringLiteral("fc-match"), {QStringLiteral("-a"), QStringLiteral("--format=%{file}\\t%{index}\\n"), pattern});
    const QHash<QString, Charset> &charsets = systemCharsets();
    QString best;
    int bestCount = -1;
    for (const QByteArray &line : sorted.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 2 || fields[1] != "0")
            continue;
        const QString file = QString::fromUtf8(fields[0]);
        const auto charset = charsets.constFind(file);
        if (charset == charsets.constEnd() || !FileExists(file))
            continue;
        const int count = coveredCount(*charset, chars);
        if (count == chars.size())
            return file;
        if (count > bestCount) {
            best = file;
            bestCount = count;
        }
    }
    return best;
}

} // namespace

QList<QPair<uint, uint>> ParseFontCharset(const QByteArray &text)
{
    Charset ranges;
    for (const QByteArray &word : text.simplified().split(' ')) {
        const int dash = word.indexOf('-');
        bool firstOk = false;
        bool lastOk = true;
        const uint first = (dash < 0 ? word : word.left(dash)).toUInt(&firstOk, 16);
        const uint last = dash < 0 ? first : word.mid(dash + 1).toUInt(&lastOk, 16);
        if (firstOk && lastOk && first <= last)
            ranges.append({first, last});
    }
    std::sort(ranges.begin(), ranges.end());
    return ranges;
}

QString FontMatchPattern(const QString &font, const QString &text)
{
    QString family;
    for (const QChar c : font) {
        if (c == u'-') {
            family += u' ';
            continue;
        }
        // Characters the pattern syntax gives a meaning of its own.
        if (c == u'\\' || c == u':' || c == u',' || c == u'=')
            family += u'\\';
        family += c;
    }
    const QList<uint> chars = drawnCharacters(text);
    QStringList ranges;
    for (qsizetype i = 0; i < chars.size();) {
        qsizetype j = i;
        while (j + 1 < chars.size() && chars[j + 1] == chars[j] + 1)
            ++j;
        ranges << (j == i ? QString::number(chars[i], 16)
                          : QStringLiteral("%1-%2").arg(chars[i], 0, 16).arg(chars[j], 0, 16));
        i = j + 1;
    }
    return ranges.isEmpty() ? family : family + QLatin1String(":charset=") + ranges.join(u' ');
}

QString CaptionFontArgument(const QString &font, const QString &text)
{
    const QList<uint> chars = drawnCharacters(text);
    if (toolKnows(font)) {
        // A font the tool knows keeps its name while it has every character;
        // one whose characters cannot be told keeps it too. The tool takes
        // its fonts' files from the system's font matching.
        const auto charset = systemCharsets().constFind(matchedFile(FontMatchPattern(font, QString())));
        if (chars.isEmpty() || charset == systemCharsets().constEnd() || coveredCount(*charset, chars) == chars.size())
            return font;
    }
    QString file = coveringFile(FontMatchPattern(font, text), chars);
    if (file.isEmpty())
        file = matchedFile(FontMatchPattern(font, text));
    return file.isEmpty() ? font : file;
}

QString CaptionFontDrawnWith(const QString &font)
{
    if (toolKnows(font))
        return font;
    if (matchedFile(FontMatchPattern(font, QString())).isEmpty())
        return QString();
    return fontMatch(FontMatchPattern(font, QString()), QStringLiteral("%{family[0]} %{style[0]}"));
}

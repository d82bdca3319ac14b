#include "core/picture/captionfont.h"

#include "core/appsettings.h"
#include "core/filefunctions.h"
#include "core/fontlist.h"
#include "core/toolrunner.h"

#include <QHash>
#include <QStandardPaths>

#include <algorithm>

namespace {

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

// What the system's font matching says of the best font for pattern, in the
// matcher's output format; empty when nothing matches or it cannot be asked.
QString fontMatch(const QString &pattern, const QString &format)
{
    static const QString fcMatch = QStandardPaths::findExecutable(QStringLiteral("fc-match"));
    static QHash<QString, QString> matched;
    if (fcMatch.isEmpty())
        return QString();
    const QString key = format + u'\n' + pattern;
    const auto found = matched.constFind(key);
    if (found != matched.constEnd())
        return *found;
    QByteArray output;
    int exitCode = -1;
    QString answer;
    if (RunTool({QStringLiteral("--format=") + format, pattern}, &output, nullptr, fcMatch, &exitCode) && exitCode == 0)
        answer = QString::fromUtf8(output.trimmed());
    matched.insert(key, answer);
    return answer;
}

QString matchedFile(const QString &pattern)
{
    const QString file = fontMatch(pattern, QStringLiteral("%{file}"));
    return FileExists(file) ? file : QString();
}

} // namespace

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
    QList<uint> chars = text.toUcs4();
    std::sort(chars.begin(), chars.end());
    chars.erase(std::unique(chars.begin(), chars.end()), chars.end());
    QStringList ranges;
    for (qsizetype i = 0; i < chars.size();) {
        if (chars[i] <= 0x20) { // controls, line breaks, the blank
            ++i;
            continue;
        }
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
    if (toolKnows(font))
        return font;
    const QString file = matchedFile(FontMatchPattern(font, text));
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

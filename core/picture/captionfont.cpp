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

QString matchedFile(const QString &pattern)
{
    static const QString fcMatch = QStandardPaths::findExecutable(QStringLiteral("fc-match"));
    static QHash<QString, QString> matched;
    if (fcMatch.isEmpty())
        return QString();
    const auto found = matched.constFind(pattern);
    if (found != matched.constEnd())
        return *found;
    QByteArray output;
    int exitCode = -1;
    QString file;
    if (RunTool({QStringLiteral("--format=%{file}"), pattern}, &output, nullptr, fcMatch, &exitCode)
        && exitCode == 0)
        file = QString::fromUtf8(output.trimmed());
    if (!FileExists(file))
        file.clear();
    matched.insert(pattern, file);
    return file;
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

#include "core/fontlist.h"

#include "core/appsettings.h"
#include "core/toolrunner.h"

QStringList g_FontNames;

QStringList ParseFontList(const QByteArray &output)
{
    static const QByteArray marker = "Font: ";
    QStringList names;
    int at = output.indexOf(marker);
    while (at >= 0) {
        const int begin = at + marker.size();
        int end = begin;
        while (end < output.size() && output[end] != '\r' && output[end] != '\n')
            ++end;
        // A last entry without a line end still names a font.
        if (end > begin || end < output.size())
            names.append(QString::fromUtf8(output.mid(begin, end - begin)));
        at = output.indexOf(marker, end);
    }
    return names;
}

int LoadFontList()
{
    QByteArray output;
    if (!RunTool({QStringLiteral("-list"), QStringLiteral("font")}, &output, nullptr,
                 g_strImageToolPath))
        return 0;
    g_FontNames.append(ParseFontList(output));
    return g_FontNames.isEmpty() ? 0 : 1;
}

/*
 * Gets the image tool's font names, either by collecting a "-list font" run started earlier or by
 * running the tool now, and parses each "Font: " entry into the global list. The started run sits
 * in a unique pointer that LoadFontList takes over and EndStartedFontList drops.
 */
#include "core/fontlist.h"

#include "core/appsettings.h"
#include "core/startedtoolruns.h"
#include "core/toolrunner.h"

#include <memory>

QStringList g_FontNames;

namespace {

const QStringList kListFontArguments = {QStringLiteral("-list"), QStringLiteral("font")};

std::unique_ptr<StartedToolRuns> g_startedFontList;

} // namespace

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

void StartFontList()
{
    g_startedFontList = std::make_unique<StartedToolRuns>(g_strImageToolPath, QList<QStringList>{kListFontArguments});
}

void EndStartedFontList()
{
    g_startedFontList.reset();
}

int LoadFontList()
{
    QByteArray output;
    // The pointer is moved out, so a later call runs the tool afresh instead of reading the same
    // run twice.
    if (const std::unique_ptr<StartedToolRuns> started = std::move(g_startedFontList)) {
        started->Finish();
        // Output cut at the limit counts as failure, not as a partial list.
        if (!started->At(0).started || started->At(0).passedOutputLimit)
            return 0;
        output = started->At(0).output;
    } else if (!RunTool(kListFontArguments, &output, nullptr, g_strImageToolPath) || LastToolRunPassedOutputLimit()) {
        return 0;
    }
    g_FontNames.append(ParseFontList(output));
    // The result depends on the whole list after appending, not only on what this call found.
    return g_FontNames.isEmpty() ? 0 : 1;
}

/*
 * Finds the encoder's own report lines inside its merged output. A report counts only when a line
 * equals, or starts with, the report text for a file argument spelled exactly as it was given. The
 * three report words are handed to the tool runner, so those lines are kept even when a long
 * output is cut.
 */
#include "core/encoding/encoderreport.h"

#include <QByteArrayView>
#include <QFile>

#include <algorithm>

namespace {

const QByteArray kPermissionDenied = ": Permission denied";
const QByteArray kTrailerError = "Error writing trailer of ";
const QByteArray kClosingError = "Error closing file ";

// Whether test holds for one of the output's lines, looked at in place: a
// long output is not copied line by line.
template <typename Test>
bool anyLine(const QByteArray &output, Test test)
{
    // The loop stops only at end, so a last fragment with no line break is still tested; an empty
    // output tests a single empty line.
    const char *const end = output.constData() + output.size();
    const char *start = output.constData();
    for (const char *p = start;; ++p) {
        // "\r\n" yields an empty line between the two breaks, and that line matches no report.
        if (p == end || *p == '\n' || *p == '\r') {
            if (test(QByteArrayView(start, p - start)))
                return true;
            if (p == end)
                return false;
            start = p + 1;
        }
    }
}

} // namespace

QList<QByteArray> EncoderReportWords()
{
    return {kPermissionDenied, kTrailerError, kClosingError};
}

QList<QByteArray> EncoderOutputLines(const QByteArray &output)
{
    QList<QByteArray> lines;
    // Splits at LF first and then at CR, so "a\rb\n" gives "a", "b" and "".
    for (const QByteArray &piece : output.split('\n')) {
        for (const QByteArray &line : piece.split('\r'))
            lines.append(line);
    }
    return lines;
}

bool ReportsPermissionDenied(const QByteArray &output, const QStringList &fileArguments)
{
    QList<QByteArray> expected;
    for (const QString &argument : fileArguments)
        expected.append(QFile::encodeName(argument) + kPermissionDenied);
    return anyLine(output, [&expected](QByteArrayView line) {
        return std::any_of(expected.cbegin(), expected.cend(), [line](const QByteArray &e) { return e == line; });
    });
}

bool ReportsUnfinishedOutput(const QByteArray &output, const QString &outputArgument)
{
    // Both reports name the output followed by ": ", and startsWith lets any reason follow.
    const QByteArray name = QFile::encodeName(outputArgument) + ": ";
    const QByteArray trailer = kTrailerError + name;
    const QByteArray closing = kClosingError + name;
    return anyLine(output, [&](QByteArrayView line) { return line.startsWith(trailer) || line.startsWith(closing); });
}

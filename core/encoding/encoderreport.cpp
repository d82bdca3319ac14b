#include "core/encoding/encoderreport.h"

#include <QFile>

namespace {

const QByteArray kPermissionDenied = ": Permission denied";
const QByteArray kTrailerError = "Error writing trailer of ";
const QByteArray kClosingError = "Error closing file ";

} // namespace

QList<QByteArray> EncoderReportWords()
{
    return {kPermissionDenied, kTrailerError, kClosingError};
}

QList<QByteArray> EncoderOutputLines(const QByteArray &output)
{
    QList<QByteArray> lines;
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
    for (const QByteArray &line : EncoderOutputLines(output)) {
        if (expected.contains(line))
            return true;
    }
    return false;
}

bool ReportsUnfinishedOutput(const QByteArray &output, const QString &outputArgument)
{
    const QByteArray name = QFile::encodeName(outputArgument) + ": ";
    const QByteArray trailer = kTrailerError + name;
    const QByteArray closing = kClosingError + name;
    for (const QByteArray &line : EncoderOutputLines(output)) {
        if (line.startsWith(trailer) || line.startsWith(closing))
            return true;
    }
    return false;
}

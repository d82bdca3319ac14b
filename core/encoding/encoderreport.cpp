#include "core/encoding/encoderreport.h"

#include <QFile>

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
        expected.append(QFile::encodeName(argument) + ": Permission denied");
    for (const QByteArray &line : EncoderOutputLines(output)) {
        if (expected.contains(line))
            return true;
    }
    return false;
}

bool ReportsUnfinishedOutput(const QByteArray &output, const QString &outputArgument)
{
    const QByteArray name = QFile::encodeName(outputArgument) + ": ";
    const QByteArray trailer = "Error writing trailer of " + name;
    const QByteArray closing = "Error closing file " + name;
    for (const QByteArray &line : EncoderOutputLines(output)) {
        if (line.startsWith(trailer) || line.startsWith(closing))
            return true;
    }
    return false;
}

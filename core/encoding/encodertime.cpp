#include "core/encoding/encodertime.h"

#include <QByteArray>

#include <cctype>
#include <cstring>

namespace {

// Reads one number as scanf's %f would with at most maxChars characters, but
// always with a dot for the fraction: the program's locale must not change
// how the encoder's times read. False when no number stands there.
bool readField(const char *&p, int maxChars, float *value)
{
    while (*p && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    const char *start = p;
    const char *end = p;
    const char *limit = p + maxChars;
    auto take = [&](auto accept) {
        while (end < limit && *end && accept(*end))
            ++end;
    };
    if (end < limit && (*end == '+' || *end == '-'))
        ++end;
    const char *digitsStart = end;
    take([](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    if (end < limit && *end == '.') {
        ++end;
        take([](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    }
    if (end == digitsStart || (end == digitsStart + 1 && *digitsStart == '.'))
        return false;
    if (end < limit && (*end == 'e' || *end == 'E')) {
        const char *exponent = end + 1;
        if (exponent < limit && (*exponent == '+' || *exponent == '-'))
            ++exponent;
        if (exponent < limit && std::isdigit(static_cast<unsigned char>(*exponent))) {
            end = exponent;
            take([](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
        }
    }
    bool ok = false;
    const float read = QByteArray(start, int(end - start)).toFloat(&ok);
    if (!ok)
        return false;
    *value = read;
    p = end;
    return true;
}

} // namespace

double ParseEncoderTime(const char *line)
{
    const char *at = line ? std::strstr(line, " time=") : nullptr;
    if (!at)
        return 0;
    const char *p = at + 6;
    float hours = 0, minutes = 0, seconds = 0;
    if (readField(p, 2, &hours) && *p++ == ':' && readField(p, 2, &minutes) && *p++ == ':')
        readField(p, 1 << 20, &seconds);
    return double(hours) * 3600 + double(minutes) * 60 + double(seconds);
}

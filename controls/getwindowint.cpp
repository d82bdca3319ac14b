#include "controls/getwindowint.h"

#include "platform/widgets/windowtext.h"

#include <climits>

namespace {

bool isCSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

int TextToInt(const QString &text)
{
    int i = 0;
    while (i < text.size() && isCSpace(text.at(i)))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    // Counted in 64 bits and stopped at the limit, so a long run of digits
    // saturates instead of wrapping, as strtol does with a 32-bit long.
    const qint64 limit = negative ? -qint64(INT_MIN) : qint64(INT_MAX);
    qint64 value = 0;
    for (; i < text.size() && isDigit(text.at(i)); ++i)
        value = qMin(limit, value * 10 + (text.at(i).unicode() - u'0'));
    return int(negative ? -value : value);
}

int GetWindowInt(const QWidget *window)
{
    return TextToInt(GetWindowText(window));
}

BOOL IsInteger(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (!isDigit(text.at(i)) && !(i == 0 && text.at(i) == u'-'))
            return FALSE;
    }
    return TRUE;
}

BOOL IsInteger(const char *text)
{
    return text ? IsInteger(QString::fromLatin1(text)) : TRUE;
}

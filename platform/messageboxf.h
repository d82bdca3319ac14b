/*
 * Builds message-box text printf-style: QString arguments become UTF-8 bytes, C strings are copied
 * into bytes, and other types pass unchanged.
 */
#pragma once

#include "platform/messagebox.h"
#include "platform/wintypes.h"

#include <QByteArray>
#include <QString>

class QWidget;

namespace printfargs {
inline QByteArray Convert(const QString &s)
{
    return s.toUtf8();
}
inline QByteArray Convert(const char *s)
{
    return QByteArray(s);
}
template <typename T>
T Convert(T v)
{
    return v;
}
inline const char *Raw(const QByteArray &b)
{
    return b.constData();
}
template <typename T>
T Raw(T v)
{
    return v;
}
} // namespace printfargs

// A message box with printf-style text; strings may be passed as QString.
template <typename... Args>
int MessageBoxF(QWidget *owner, const QString &caption, UINT style, const char *format, const Args &...args)
{
    using namespace printfargs;
    // Convert's byte arrays are temporaries that live until this full expression ends, so the
    // pointers Raw returns stay valid while asprintf reads them.
    return MessageBoxA(owner, QString::asprintf(format, Raw(Convert(args))...), caption, style);
}

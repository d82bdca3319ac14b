#include "core/picture/imagetoolarguments.h"

#include "core/mediatables.h"
#include "core/picture/textoverlaysettings.h"
#include "platform/wintypes.h"

namespace {

QString sizeText(int width, int height)
{
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

QString offsetText(int x, int y)
{
    return QString::asprintf("%+d%+d", x, y);
}

int toRrggbb(COLORREF c)
{
    return GetRValue(c) * 65536 + GetGValue(c) * 256 + GetBValue(c);
}

bool readsFrames(const QString &coder)
{
    return coder == QLatin1String("GIF") || coder == QLatin1String("TIFF");
}

} // namespace

bool FittedInputNeedsPlainName(const QString &coder, const QString &path)
{
    // A trailing [..] is read as a frame or size selector whatever the file is
    // called; behind a frame selector a % reads as a frame-number pattern.
    return path.endsWith(u']') || (readsFrames(coder) && path.contains(u'%'));
}

QString EscapeAnnotateText(const QString &text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The tool ends a line at a lone CR and drops the character behind it.
        if (c == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += QLatin1String("\\n");
            continue;
        }
        if (c == u'\n') {
            out += QLatin1String("\\n");
            continue;
        }
        if (c == u'\\' || c == u'"' || c == u'%' || c == u'&' || c == u'@')
            out += u'\\';
        out += c;
    }
    return out;
}

QString ImageToolColour(int rrggbb)
{
    return QString::asprintf("#%06x", unsigned(rrggbb) & 0xFFFFFFu);
}

QString ImageToolOutputName(const QString &path)
{
    QString name = path;
    name.replace(u'%', QLatin1String("%%"));
    return QLatin1String("BMP3:") + name;
}

QString ImageToolInputName(const QString &coder, const QString &path)
{
    return coder + u':' + path;
}

QStringList FittedPictureArguments(const QString &coder, const QString &source, int width, int height, int background,
                                   const QString &destination, const QString &colourProfile)
{
    const QString size = sizeText(width, height);
    QStringList args;
    // The decoder then decodes at the smallest eighth of the stored size that
    // still covers the copy, so a photograph of any size is held small.
    if (coder == QLatin1String("JPEG"))
        args << QStringLiteral("-define") << QStringLiteral("jpeg:size=") + size;
    // Of a GIF or TIFF only the first frame (or page) is read at all.
    args << ImageToolInputName(coder, source) + (readsFrames(coder) ? QLatin1String("[0]") : QLatin1String())
         << QStringLiteral("-delete") << QStringLiteral("1--1");
    // A GIF frame may be smaller than its canvas and placed inside it: it is
    // laid onto the canvas, whose uncovered part stays transparent and so
    // takes the background.
    if (coder == QLatin1String("GIF"))
        args << QStringLiteral("-alpha") << QStringLiteral("set") << QStringLiteral("-coalesce");
    args << QStringLiteral("-auto-orient");
    if (!colourProfile.isEmpty())
        args << QStringLiteral("-profile") << colourProfile;
    // CMYK without a profile of its own; the background must not be mixed in CMYK.
    args << QStringLiteral("-colorspace") << QStringLiteral("sRGB");
    args << QStringLiteral("-scale") << size << QStringLiteral("-thumbnail") << size << QStringLiteral("-background")
         << ImageToolColour(background) << QStringLiteral("-alpha") << QStringLiteral("remove")
         << QStringLiteral("-gravity") << QStringLiteral("center") << QStringLiteral("-extent") << size
         << ImageToolOutputName(destination);
    return args;
}

QStringList TextOverlayArguments(const QString &input, const TextOverlaySettings &settings, const QString &output,
                                 const QString &font)
{
    // The record holds any int; a placement outside the table draws centred.
    const int placement = settings.placement >= 0 && settings.placement < kTextGravityCount ? settings.placement : 4;
    const TextGravity &g = g_TextGravities[placement];
    const QString text = EscapeAnnotateText(settings.text);

    QStringList args{ImageToolInputName(QStringLiteral("BMP"), input),
                     QStringLiteral("-font"),
                     font.isEmpty() ? settings.font : font,
                     QStringLiteral("-pointsize"),
                     QString::number(settings.pointSize),
                     QStringLiteral("-gravity"),
                     QString::fromLatin1(g.gravity)};
    if (settings.shadow == 1) {
        // The shadow offset is added before the placement's signs are applied.
        args << QStringLiteral("-fill") << ImageToolColour(toRrggbb(settings.shadowColor))
             << QStringLiteral("-annotate")
             << offsetText((settings.x + settings.shadowDx) * g.xSign, (settings.y + settings.shadowDy) * g.ySign)
             << text;
    }
    args << QStringLiteral("-fill") << ImageToolColour(toRrggbb(settings.textColor)) << QStringLiteral("-annotate")
         << offsetText(settings.x * g.xSign, settings.y * g.ySign) << text << ImageToolOutputName(output);
    return args;
}

QStringList BlankCanvasArguments(int width, int height, int background, const QString &canvasPath)
{
    return {QStringLiteral("-size"), sizeText(width, height), QStringLiteral("canvas:") + ImageToolColour(background),
            ImageToolOutputName(canvasPath)};
}

/*
 * Gives a fresh caption its defaults and small helpers: the Get...Text methods format the numeric
 * fields as decimal text, and IsSameAs compares every field except enabled.
 */
#include "core/picture/textoverlaysettings.h"

// A disabled caption, white with a grey shadow 3 right and 3 down, at placement 4, the middle of
// 0..8.
TextOverlaySettings::TextOverlaySettings()
    : enabled(0),
      font(QStringLiteral("Arial-Black")),
      pointSize(40),
      textColor(0xFFFFFF),
      text(QStringLiteral("Please type\r\nyour text\r\nhere, thanks")),
      x(0),
      y(0),
      placement(4),
      shadow(1),
      shadowColor(0x808080),
      shadowDx(3),
      shadowDy(3)
{
}

QString TextOverlaySettings::GetPointSizeText() const
{
    return QString::number(pointSize);
}
QString TextOverlaySettings::GetXText() const
{
    return QString::number(x);
}
QString TextOverlaySettings::GetYText() const
{
    return QString::number(y);
}
QString TextOverlaySettings::GetShadowDxText() const
{
    return QString::number(shadowDx);
}
QString TextOverlaySettings::GetShadowDyText() const
{
    return QString::number(shadowDy);
}

bool TextOverlaySettings::IsSameAs(const TextOverlaySettings &other) const
{
    return font == other.font && pointSize == other.pointSize && textColor == other.textColor && text == other.text
        && x == other.x && y == other.y && placement == other.placement && shadow == other.shadow
        && shadowColor == other.shadowColor && shadowDx == other.shadowDx && shadowDy == other.shadowDy;
}

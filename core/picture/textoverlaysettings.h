#pragma once

#include "platform/wintypes.h"

#include <QString>

// One caption drawn over the picture: what, where, and with which shadow.
// Lives for the run only; never saved.
struct TextOverlaySettings
{
    TextOverlaySettings();

    QString GetPointSizeText() const;
    QString GetXText() const;
    QString GetYText() const;
    QString GetShadowDxText() const;
    QString GetShadowDyText() const;

    // True when both describe the same caption; enabled is not compared.
    bool IsSameAs(const TextOverlaySettings &other) const;

    int enabled;
    QString font; // a name of the image tool's font list
    int pointSize;
    COLORREF textColor;
    QString text;  // lines separated by CR LF
    int x;         // positive moves right
    int y;         // positive moves down
    int placement; // 0..8 row by row from the top left; index into g_TextGravities
    int shadow;
    COLORREF shadowColor;
    int shadowDx; // added to x, only while shadow is 1
    int shadowDy;
};

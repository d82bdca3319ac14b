#pragma once

#include <QList>
#include <QSize>
#include <QString>

// Every picture the main window asks for, with its size in pixels.
struct ArtworkPicture
{
    QString name;
    QSize size;
};

// The bitmap buttons by the name their captions give, without a state letter.
QList<ArtworkPicture> ArtworkButtons();
// The ten skin bitmaps, 1500 to 1509.
QList<ArtworkPicture> ArtworkSkin();
// The icon, skin and every state of every button.
QList<ArtworkPicture> ArtworkAll();

// The four states of a bitmap button: up, down, focused, disabled.
extern const char *const kButtonStates[4];

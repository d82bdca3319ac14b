#pragma once

#include <QString>

struct VideoSizePreset
{
    int width;
    int height;
    QString canvasPath; // the plain canvas of this size, once made
};

struct TextGravity
{
    const char *gravity; // the image tool's gravity word
    int xSign;           // makes a positive X offset always move right
    int ySign;           // makes a positive Y offset always move down
};

constexpr int MEDIA_PICTURE = 1;
constexpr int MEDIA_AUDIO = 2;

struct MediaExtension
{
    const char *extension; // lower case, without the dot
    int kind;              // MEDIA_PICTURE, MEDIA_AUDIO, or 0 in the end row
};

constexpr int kVideoSizePresetCount = 4;
constexpr int kTextGravityCount = 9;

extern VideoSizePreset g_VideoSizePresets[kVideoSizePresetCount];
extern const TextGravity g_TextGravities[kTextGravityCount];
extern const MediaExtension g_MediaExtensions[];

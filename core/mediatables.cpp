/*
 * Defines the tables for video sizes, text placement and the file kinds the program opens. The
 * size presets' canvas paths start empty and are filled at run time.
 */
#include "core/mediatables.h"

VideoSizePreset g_VideoSizePresets[kVideoSizePresetCount] = {
    {1280, 720, QString()},
    {854, 480, QString()},
    {640, 360, QString()},
    {426, 240, QString()},
};

// Rows naming East have xSign -1 and rows naming South have ySign -1, so an offset of 10 is given
// to the tool as -10 there.
const TextGravity g_TextGravities[kTextGravityCount] = {
    {"NorthWest", +1, +1}, {"North", +1, +1},     {"NorthEast", -1, +1}, {"West", +1, +1},      {"Center", +1, +1},
    {"East", -1, +1},      {"SouthWest", +1, -1}, {"South", +1, -1},     {"SouthEast", -1, -1},
};

// The end row {"", 0} stops every loop that tests kind != 0; "mp4" is taken as audio.
const MediaExtension g_MediaExtensions[] = {
    {"jpg", MEDIA_PICTURE}, {"jpeg", MEDIA_PICTURE}, {"png", MEDIA_PICTURE},  {"bmp", MEDIA_PICTURE},
    {"gif", MEDIA_PICTURE}, {"tif", MEDIA_PICTURE},  {"tiff", MEDIA_PICTURE}, {"aac", MEDIA_AUDIO},
    {"aif", MEDIA_AUDIO},   {"aiff", MEDIA_AUDIO},   {"cda", MEDIA_AUDIO},    {"flac", MEDIA_AUDIO},
    {"m4a", MEDIA_AUDIO},   {"mp1", MEDIA_AUDIO},    {"mp3", MEDIA_AUDIO},    {"mp4", MEDIA_AUDIO},
    {"ogg", MEDIA_AUDIO},   {"wav", MEDIA_AUDIO},    {"wma", MEDIA_AUDIO},    {"", 0},
};

#pragma once

#include "platform/wintypes.h"

#include <QString>

// Where the picture preparer shows its result: the main window's picture box.
class PictureView
{
public:
    virtual ~PictureView() = default;
    // TRUE when the file was loaded; an empty path drops the current picture.
    virtual BOOL LoadPicture(const QString &path) = 0;
    // Asks for a repaint at the next chance.
    virtual void RepaintPicture() = 0;
};

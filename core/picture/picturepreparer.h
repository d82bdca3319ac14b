#pragma once

#include <QString>

class PictureView;
class QWidget;
struct TextOverlaySettings;

enum class DisplayState {
    // The current picture is the fitted copy (or, with no source, the blank
    // canvas of the current size) ...
    DISPLAY_FITTED = 1,
    // ... or the text copy.
    DISPLAY_WITH_TEXT = 2,
};

// Keeps the main window's picture in order: the chosen source, its fitted copy
// and its text copy, and which of them is shown. Owns the two working files.
class PicturePreparer
{
public:
    PicturePreparer();
    ~PicturePreparer();
    PicturePreparer(const PicturePreparer &) = delete;
    PicturePreparer &operator=(const PicturePreparer &) = delete;

    QString GetDisplayPicture() const;

    // Makes the fitted copy of path (none when empty) and, with applied
    // settings that are enabled, the text copy, then shows the result in
    // pictureBox (may be null). 0 after the message of a failed run; the box
    // is then left empty.
    int SetPicture(QWidget *owner, PictureView *pictureBox, QString path, const TextOverlaySettings *applied);

    // Draws settings onto the current display picture into outputPath.
    // 1 when done; 0 after the message.
    int RenderTextOverlay(QWidget *owner, const QString &outputPath, const TextOverlaySettings *settings);

    QString GetSourcePath() const { return sourcePath; }
    QString GetTextPath() const { return textPath; }
    QString GetFittedPath() const { return fittedPath; }
    void SetDisplayState(DisplayState state) { displayState = state; }
    DisplayState GetDisplayState() const { return displayState; }

private:
    QString sourcePath;
    QString fittedPath;
    QString textPath;
    DisplayState displayState;
};

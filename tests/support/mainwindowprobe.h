#pragma once

#include "ui/mainwindow/cvidoriadlg.h"

// The main window's tests and benches look at its state through here, so
// that the window offers none of it to the program itself.
class MainWindowProbe
{
public:
    explicit MainWindowProbe(CVidoriaDlg &probed)
        : window(probed)
    {
    }

    // The picture, the audio and Create, as the window walks them.
    CreateRoad &Road() const { return window.road; }
    TextOverlaySettings &TextSettings() const { return window.textSettings; }
    CMyDropTarget &DropTarget() const { return window.dropTarget; }
    CPictureBoxExs *PictureBox() const { return window.pictureBox; }
    QLineEdit *PathEdit() const { return window.pathEdit; }
    int PopupClosed() const { return window.popupClosed; }
    int InitialWidth() const { return window.initialWidth; }
    int InitialHeight() const { return window.initialHeight; }
    int TextPreviewBusy() const { return window.textPreviewBusy; }
    int PathTypedByHand() const { return window.pathTypedByHand; }

private:
    CVidoriaDlg &window;
};

#pragma once

class QWidget;

// Makes one plain canvas of the background colour per video size and keeps
// its path in the preset. 1 when all four were made; 0 at the first failure,
// after its message (the ones made so far stay until DeleteBlankCanvases).
int CreateBlankCanvases(QWidget *owner);

// Deletes every canvas whose path is set; the paths stay.
void DeleteBlankCanvases();

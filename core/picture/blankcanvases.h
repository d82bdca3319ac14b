#pragma once

class QWidget;

// Starts the canvas runs now, so that they run while the window is built;
// CreateBlankCanvases collects them. Shows nothing: a name that cannot be
// made here is made again, with its message, when the canvases are collected.
void StartBlankCanvases();

// Makes one plain canvas of the background colour per video size and keeps
// its path in the preset. 1 when all four were made; 0 at the first failure,
// after its message (the ones made so far stay until DeleteBlankCanvases).
int CreateBlankCanvases(QWidget *owner);

// Deletes every canvas whose path is set (the paths stay), and ends runs
// started and never collected, with what they made.
void DeleteBlankCanvases();

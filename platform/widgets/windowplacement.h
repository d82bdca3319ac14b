#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

// What a rule for a window's first place is given: all in screen pixels, and
// all as the window system has them once the owner is on the screen.
struct PlacementContext
{
    QSize frame;       // the window's outer size, its frame included
    QRect owner;       // the owner's outer rectangle; empty for a window without a shown owner
    QRect ownerClient; // the owner's client area (where its controls are); empty with owner
    QRect screen;      // the whole screen the owner (else the window) is on
    QRect workArea;    // that screen without the desktop's panels
};

// Where the window's frame goes: its top-left corner.
using FramePlacement = std::function<QPoint(const PlacementContext &context)>;

// Centred over the owner (over the work area when there is none), then kept
// inside the work area, its top-left corner first.
QPoint CentredOverOwner(const PlacementContext &context);
// Centred in the work area of the owner's screen, whatever the owner.
QPoint CentredInWorkArea(const PlacementContext &context);
// At the owner's client origin (the work area's corner when there is no
// owner), then kept inside the work area, its top-left corner first.
QPoint AtOwnerClientOrigin(const PlacementContext &context);
// The position moved the least distance that puts the rectangle inside area
// (its top-left corner inside when it is larger).
QPoint KeptInside(const QRect &frame, const QRect &area);

// Places window by rule when it is first shown, before it reaches the screen:
// with the frame the window manager will give it and the owner where the
// window system has it (waiting, briefly, for a shown owner to be mapped).
// Replaces a rule set before. Nothing is placed where the window system
// places windows itself (Wayland).
void SetFramePlacement(QWidget *window, FramePlacement rule);

// The same for a window whose own code may still place it: a window moved
// before it shows keeps that place.
void SetDefaultFramePlacement(QWidget *window, FramePlacement rule);

// The window's outer rectangle as the window system has it; the toolkit's own
// idea where that cannot be had.
QRect RealFrameRect(QWidget *window);

#pragma once

// False where the compositor places windows (Wayland): a window dragged by
// its own surface has to ask the platform to move it there.
bool WindowPositionIsOurs();

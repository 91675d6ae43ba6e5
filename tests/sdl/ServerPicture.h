#pragma once

#include "engine/Bitmap.h"

struct SDL_Window;

namespace sdl_test {

// What the X server shows in the window (0xRRGGBB), read on a connection of the test's own;
// empty if the window is not on X11.
engine::Bitmap ServerPicture(SDL_Window* window);

}  // namespace sdl_test

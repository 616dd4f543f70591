#pragma once

#include "engine/platform/sdl/SdlHandles.h"

namespace engine::sdl {

// `surface` made `reduction` times smaller on each side, every new pixel the mean of the block
// it stands for (sides rounded up, as reducedPictureSize says); null if SDL cannot make it.
SurfaceHandle reducedSurface(SDL_Surface& surface, int reduction);

}  // namespace engine::sdl

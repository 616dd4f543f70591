#pragma once

#include <SDL.h>

#include <string>

#include "engine/platform/Backends.h"

namespace engine::sdl {

class PicturePrefetch;

// Pictures for `renderer` and sound from SDL2_mixer. No renderer is installed in the engine:
// the session draws once per presented frame, however many steps the director took.
// Pictures in `prefetch` (may be null) are taken from there.
Backends makeBackends(SDL_Renderer& renderer, std::string assetsDir,
                      PicturePrefetch* prefetch = nullptr);

}  // namespace engine::sdl

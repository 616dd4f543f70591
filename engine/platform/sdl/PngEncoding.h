#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::sdl {

// Encodes a surface as PNG into memory with SDL2_image, so that the caller writes the file
// itself and learns whether every byte arrived; false when encoding fails (IMG_GetError says
// why).
bool encodePng(SDL_Surface& surface, std::vector<std::uint8_t>& png);

}  // namespace engine::sdl

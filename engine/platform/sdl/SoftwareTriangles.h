#pragma once

#include <SDL.h>

#include <vector>

namespace engine::sdl {

// SDL's software rasteriser works in 32-bit integers: a textured triangle overflows once its
// size in pixels, squared, times its texture's size passes about 2^28, and then it reads far
// outside the texture. This splits every such triangle into quarters at its edge midpoints until
// each part is safe, and drops triangles too large or too far off to be split sensibly.
// `vertices` and `indices` are rewritten in place; triangles already safe keep their order.
void splitForSoftwareRaster(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices,
                            int textureWidth, int textureHeight);

}  // namespace engine::sdl

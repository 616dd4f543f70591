#pragma once

#include <SDL.h>

#include <vector>

#include "engine/platform/sdl/SdlHandles.h"

namespace engine::sdl {

// A picture's top and bottom rows, each averaged into a few broad columns: stretched past the
// picture's edge, they carry its colours on without drawing out a line or a fleck that crosses
// the edge into a streak.
class EdgeRows {
  public:
    // `picture` is a 32-bit surface.
    explicit EdgeRows(const SDL_Surface& picture);

    // The rows as a texture of `renderer`, made when first asked for; null if it cannot be made.
    SDL_Texture* texture(SDL_Renderer& renderer) const;
    // Where each row lies in the texture.
    SDL_Rect top() const { return {0, 0, columns_, 1}; }
    SDL_Rect bottom() const { return {0, kRows - 1, columns_, 1}; }

  private:
    // Each row twice, so that filtering never blends one into the other.
    static constexpr int kRows = 4;
    int columns_;
    std::vector<Uint32> pixels_;  // RGBA32, kRows rows of columns_
    mutable TextureHandle texture_;
    mutable bool tried_ = false;  // a texture that could not be made is not tried every frame
};

}  // namespace engine::sdl

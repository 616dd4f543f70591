#pragma once

#include <SDL.h>

#include <optional>

#include "engine/Geometry.h"

namespace engine::sdl {

// SDL's software renderer scales a picture that crosses the output's edge into a temporary
// picture of its whole drawn size, then copies the part that shows. A picture drawn far larger
// than the output costs more than a screen of pixels that way on every frame (a 4096-unit card over
// a small window, 64 MB), so it is drawn as the texels that show instead.
struct PicturePart {
    SDL_Rect texels;
    SDL_FRect target;  // where those texels land, in output pixels
};

// Whether a picture of `pixels` drawn upright into `target` is scaled and far larger than
// `output`.
bool isDrawnFarLargerThanOutput(Size pixels, const SDL_FRect& target, const SDL_Rect& output);

// The whole texels of a picture of `pixels` drawn upright into `target` that cover what shows of
// it within `visible`, and where they land; none when nothing of it shows.
std::optional<PicturePart> visiblePartOf(Size pixels, const SDL_FRect& target,
                                         const SDL_Rect& visible);

// Whether SDL, copying a picture into `target`, writes every pixel of `area`.
bool isWhollyCovered(const SDL_Rect& area, const SDL_FRect& target);

}  // namespace engine::sdl

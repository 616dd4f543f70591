#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/platform/sdl/SdlHandles.h"

namespace engine::sdl {

// One picture drawn turned by SDL's software renderer, turned here instead. SDL would scale it
// into a new surface, rotate that into another with generic per-pixel code and blend the
// result, every frame: 7 ms for the title's logo. This keeps a copy of the picture's pixels,
// resamples it in one bilinear pass into a picture of the turned bounds only when the angle,
// size or place changed, and blends that unscaled with SDL's fast blitter. The sampling is
// SDL's own (straight alpha, transparent outside the picture), so the pixels stay the same.
class RotatedPicture {
  public:
    // Draws `source`, a texture of `renderer`, into `target` (output pixels) turned `degrees`
    // clockwise about the target's centre at `opacity`, as SDL_RenderCopyExF would without a
    // flip. False when the picture cannot be read or drawn here; the caller then draws it itself.
    bool draw(SDL_Renderer& renderer, SDL_Texture& source, const SDL_FRect& target, double degrees,
              std::uint8_t opacity);

  private:
    struct Placement {
        SDL_FRect target{};
        double degrees = 0;
        SDL_Rect area{};  // the output pixels covered, clipped to what is visible
        bool operator==(const Placement& other) const;
    };

    bool readSource(SDL_Renderer& renderer, SDL_Texture& source);
    bool reserveCanvas(SDL_Renderer& renderer, int width, int height);
    void resample(const Placement& placement, Uint32* pixels, int pitch) const;

    bool unreadable_ = false;
    // The picture's pixels as ARGB8888, with a transparent border of one pixel all round, so
    // that the four taps of a sample never need their own bounds checks.
    std::vector<Uint32> pixels_;
    int width_ = 0;  // of the picture, without the border
    int height_ = 0;
    TextureHandle canvas_;
    int canvasWidth_ = 0;
    int canvasHeight_ = 0;
    Placement drawn_;
    bool canvasHolds_ = false;  // canvas_ holds the picture at drawn_
};

}  // namespace engine::sdl

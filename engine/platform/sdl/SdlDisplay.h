#pragma once

#include <memory>

namespace engine::sdl {

// SDL's video on a display that a window can appear on, for as long as this lives: the video
// driver the user (SDL_VIDEODRIVER) or the program chose, else X11 and Wayland where the
// environment names a display. Left to itself, SDL falls back to drawing offscreen, and the game
// would run on unseen.
class SdlDisplay {
  public:
    // Null, without a log line, when no display can be reached.
    static std::unique_ptr<SdlDisplay> connect();
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

  private:
    SdlDisplay() = default;
};

}  // namespace engine::sdl

#pragma once

#include <SDL.h>

#include "desktop/EngineInput.h"
#include "desktop/GameInput.h"

namespace engine::sdl {
class SdlInput;
class SdlWindow;
}  // namespace engine::sdl

namespace driver {

// Input as the window's own events: taps become left-button mouse events at the window point
// the design point shows at, a cancel the loss of the window's focus, the back key Esc and the
// focus keys arrows and Enter, all pushed onto SDL's queue for the window's input path to read.
// Other key codes have no key on a keyboard and go straight to the game.
class SdlEventInput final : public GameInput {
  public:
    SdlEventInput(engine::Engine& engine, const engine::sdl::SdlWindow& window,
                  const engine::sdl::SdlInput& input)
        : engine_(engine), window_(window), input_(input), straight_(engine) {}

    void touch(TouchStep::Kind kind, engine::Vec2 designPoint) override;
    void cancelTouch() override;
    void key(const KeyStep& key) override;

  private:
    void pushMouse(Uint32 type, engine::Vec2 windowPoint);
    // A key pressed and let go, as the keyboard would send it.
    void pushKey(SDL_Keycode key);

    engine::Engine& engine_;
    const engine::sdl::SdlWindow& window_;
    const engine::sdl::SdlInput& input_;
    EngineInput straight_;  // for key codes no keyboard sends
};

}  // namespace driver

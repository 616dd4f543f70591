#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/platform/InputReceiver.h"
#include "engine/platform/sdl/FocusInput.h"

namespace engine::sdl {

class SdlWindow;

// Turns SDL input into the game's one touch and its back key. The left mouse button and the
// first finger down are the touch; points are mapped back through the letterbox into the view
// pixels the game had at launch. Losing the window's focus cancels a touch in progress. Esc,
// Backspace and the Android back key are the back key. Arrows, Enter and Space, and a game
// controller's d-pad, left stick, south and east buttons move and press the keyboard focus.
class SdlInput {
  public:
    // Touches, the back key and focus commands go to `receiver`.
    SdlInput(InputReceiver& receiver, const SdlWindow& window, Size viewFrame);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void handle(const SDL_Event& event);
    // Once a frame: a held stick moves the focus again.
    void pollStick(double nowSeconds);
    bool touchInProgress() const { return source_ != Source::None; }

    Vec2 windowToView(Vec2 windowPoint) const;
    Vec2 viewToWindow(Vec2 viewPoint) const;

  private:
    enum class Source { None, Mouse, Finger };

    void begin(Source source, SDL_FingerID finger, Vec2 windowPoint);
    void move(Vec2 windowPoint);
    void end(Vec2 windowPoint);
    void cancel();
    Vec2 fingerPoint(const SDL_TouchFingerEvent& finger) const;
    void handleController(const SDL_Event& event);

    struct CloseController {
        void operator()(SDL_GameController* controller) const {
            SDL_GameControllerClose(controller);
        }
    };

    InputReceiver& receiver_;
    const SdlWindow& window_;
    Size viewFrame_;
    Source source_ = Source::None;
    SDL_FingerID finger_ = 0;
    Vec2 lastViewPoint_;
    bool controllersReady_ = false;
    std::vector<std::unique_ptr<SDL_GameController, CloseController>> controllers_;
    StickNavigator stick_;
};

}  // namespace engine::sdl

#pragma once

#include <SDL.h>

#include <optional>

#include "engine/platform/InputReceiver.h"

// Keyboard and gamepad keys as focus commands. Pure mappings over SDL's enums: the SDL event
// loop calls them and hands what they return to its input receiver.
namespace engine::sdl {

// For SDL_KEYDOWN: the arrows move the focus, Return, keypad Enter and Space press. A held
// arrow moves again with the key repeat; a held Enter presses only once.
std::optional<FocusCommand> focusCommandForKey(SDL_Keycode key, bool repeat);

// For SDL_CONTROLLERBUTTONDOWN: the d-pad moves the focus, the south button (A) presses.
std::optional<FocusCommand> focusCommandForButton(SDL_GameControllerButton button);

// The east button (B) and Back are the game's back key, down and up with the button.
bool isBackButton(SDL_GameControllerButton button);

// The left stick as four arrows: pushed past the dead zone it moves the focus once, and again
// while it is held, first after a pause and then at a steady pace. Let go (inside a smaller
// zone, so a resting stick does not flicker) it stops.
class StickNavigator {
  public:
    // For SDL_CONTROLLERAXISMOTION; axes other than the left stick are ignored.
    void setAxis(SDL_GameControllerAxis axis, Sint16 value);
    // Once a frame, with a steady clock in seconds.
    std::optional<FocusCommand> poll(double nowSeconds);

    static constexpr float kPushed = 0.5f;  // of full tilt
    static constexpr float kReleased = 0.3f;
    static constexpr double kFirstRepeatSeconds = 0.4;
    static constexpr double kRepeatSeconds = 0.15;

  private:
    std::optional<FocusCommand> direction() const;

    float x_ = 0;
    float y_ = 0;  // SDL's y grows downwards
    std::optional<FocusCommand> held_;
    double nextMove_ = 0;
};

}  // namespace engine::sdl

#pragma once

#include "engine/Geometry.h"
#include "engine/Touch.h"

namespace engine {

// What a key or a gamepad asks of the focus: move it one step, or press the focused sprite.
enum class FocusCommand { Left, Right, Up, Down, Activate };

// Where an input backend delivers what the player does: the game's one touch in view pixels
// (origin top left), the keys the game knows and the focus commands of keyboards and gamepads.
// The engine's event dispatcher receives it; a backend is handed it when it is made.
class InputReceiver {
  public:
    virtual void dispatchTouch(TouchPhase phase, Vec2 locationInView) = 0;
    virtual void dispatchKey(KeyCode code, bool pressed) = 0;
    virtual void dispatchFocus(FocusCommand command) = 0;

  protected:
    ~InputReceiver() = default;
};

}  // namespace engine

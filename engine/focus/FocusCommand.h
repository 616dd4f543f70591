#pragma once

namespace engine {

// What a key or a gamepad asks of the focus: move it one step, or press the focused sprite.
enum class FocusCommand { Left, Right, Up, Down, Activate };

}  // namespace engine

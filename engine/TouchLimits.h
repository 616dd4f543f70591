#pragma once

#include "engine/Geometry.h"

namespace engine {

// No screen is this many pixels from its origin: a touch farther away is a script's mistake,
// and the window's 32-bit mouse events could not even carry it (4294967680 would wrap to a
// point on the screen).
inline constexpr float kFarthestTouchPixel = 1 << 24;

// Whether a touch at `pixel` (view or window pixels) may be delivered. When it may not, writes
// "input: dropped a touch beyond any screen", the same line in every backend.
bool isDeliverableTouch(Vec2 pixel);

}  // namespace engine

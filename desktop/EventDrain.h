#pragma once

#include <SDL.h>

#include <functional>

namespace driver {

// Hands `handle` one frame's share of SDL's queued events (see FrameInputBudget.h), leaving the
// rest queued for the next frame. A pointer's motion followed at once by more motion of the
// same pointer is skipped: only where it ends counts.
void drainEventsForOneFrame(const std::function<void(const SDL_Event&)>& handle);

}  // namespace driver

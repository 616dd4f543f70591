/*
 * Polls SDL's queue until it is empty or the frame's count or time budget is spent, dropping
 * motion that the very next event makes stale.
 */
#include "desktop/EventDrain.h"

#include "desktop/FrameInputBudget.h"

namespace driver {
namespace {

bool isSupersededMotion(const SDL_Event& event) {
    if (event.type != SDL_MOUSEMOTION && event.type != SDL_FINGERMOTION) {
        return false;
    }
    // Peeking leaves the next event queued. Only that one is compared, so motion just before a
    // click is kept.
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 ||
        next.type != event.type) {
        return false;
    }
    if (event.type == SDL_MOUSEMOTION) {
        return next.motion.which == event.motion.which && next.motion.state == event.motion.state;
    }
    return next.tfinger.touchId == event.tfinger.touchId &&
           next.tfinger.fingerId == event.tfinger.fingerId;
}

}  // namespace

void drainEventsForOneFrame(const std::function<void(const SDL_Event&)>& handle) {
    const auto deadline = std::chrono::steady_clock::now() + kMaxWindowInputTimePerFrame;
    SDL_Event event;
    // Skipped motions count too. The count is tested before polling, so no event is taken and then
    // lost.
    for (int taken = 0; taken < kMaxWindowEventsPerFrame && SDL_PollEvent(&event); ++taken) {
        if (!isSupersededMotion(event)) {
            handle(event);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return;
        }
    }
}

}  // namespace driver

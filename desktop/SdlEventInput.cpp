/*
 * Turns script input into SDL events. A touch goes from design units to the view, then to the
 * window, and is queued as a left-button mouse event; a key is queued as a press and a release.
 * Pushing only queues an event, so it takes effect when the queue is next read. Key codes other
 * than back, when no focus command is set, skip the queue.
 */
#include "desktop/SdlEventInput.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/TouchLimits.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace driver {
namespace {

SDL_Keycode focusKey(engine::FocusCommand command) {
    switch (command) {
        case engine::FocusCommand::Left:
            return SDLK_LEFT;
        case engine::FocusCommand::Right:
            return SDLK_RIGHT;
        case engine::FocusCommand::Up:
            return SDLK_UP;
        case engine::FocusCommand::Down:
            return SDLK_DOWN;
        case engine::FocusCommand::Activate:
            // Activate leaves the switch for the shared return below, which gives every path a
            // value.
            break;
    }
    return SDLK_RETURN;
}

}  // namespace

void SdlEventInput::touch(TouchStep::Kind kind, engine::Vec2 designPoint) {
    const engine::Vec2 view = engine_.director().view()->designToView(designPoint);
    const engine::Vec2 point = input_.viewToWindow(view);
    switch (kind) {
        case TouchStep::Kind::Down:
            pushMouse(SDL_MOUSEBUTTONDOWN, point);
            break;
        case TouchStep::Kind::Move:
            pushMouse(SDL_MOUSEMOTION, point);
            break;
        case TouchStep::Kind::Up:
            pushMouse(SDL_MOUSEBUTTONUP, point);
            break;
        case TouchStep::Kind::Tap:
            // Press and release are queued together at one point, so no later script step can come
            // between them.
            pushMouse(SDL_MOUSEBUTTONDOWN, point);
            pushMouse(SDL_MOUSEBUTTONUP, point);
            break;
    }
}

void SdlEventInput::cancelTouch() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window_.id();
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

void SdlEventInput::key(const KeyStep& key) {
    // Focus is looked at first because a focus step carries code 0, which would otherwise be sent
    // on as a key code.
    if (key.focus) {
        pushKey(focusKey(*key.focus));
        return;
    }
    if (key.code != kBackKeyCode) {
        straight_.key(key);
        return;
    }
    pushKey(SDLK_ESCAPE);
}

void SdlEventInput::pushKey(SDL_Keycode key) {
    // The press must be queued before the release. Each gets a fresh zeroed event, so nothing
    // carries over from one to the other.
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = window_.id();
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        // The scancode is looked up from the key, so both fields name the same key under the
        // current layout.
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
}

void SdlEventInput::pushMouse(Uint32 type, engine::Vec2 windowPoint) {
    if (!engine::isDeliverableTouch(windowPoint)) {
        return;  // beyond what the event's integers carry
    }
    SDL_Event event{};
    event.type = type;
    // Rounds to the nearest pixel, halves away from zero: 10.5 becomes 11. The check above must
    // come first, as a float too large for an int has no defined conversion.
    const int x = static_cast<int>(std::lround(windowPoint.x));
    const int y = static_cast<int>(std::lround(windowPoint.y));
    // Motion and button data are different members of the SDL_Event union, so each type has to
    // fill its own. The button mask on a motion marks the left button as held, which makes the
    // move a drag.
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = window_.id();
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.windowID = window_.id();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

}  // namespace driver

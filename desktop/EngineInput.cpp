/*
 * Turns a script's touches and keys into calls on the engine's event dispatcher, moving touch
 * points from design units to view coordinates on the way.
 */
#include "desktop/EngineInput.h"

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/focus/Focus.h"

namespace driver {

void EngineInput::touch(TouchStep::Kind kind, engine::Vec2 designPoint) {
    const engine::Vec2 view = engine_.director().view()->designToView(designPoint);
    engine::EventDispatcher& events = engine_.events();
    switch (kind) {
        case TouchStep::Kind::Down:
            events.dispatchTouch(engine::TouchPhase::Began, view);
            break;
        case TouchStep::Kind::Move:
            events.dispatchTouch(engine::TouchPhase::Moved, view);
            break;
        case TouchStep::Kind::Up:
            events.dispatchTouch(engine::TouchPhase::Ended, view);
            break;
        // Both halves go out at the same point with no frame between them, so the game does not
        // advance while the finger is down.
        case TouchStep::Kind::Tap:
            events.dispatchTouch(engine::TouchPhase::Began, view);
            events.dispatchTouch(engine::TouchPhase::Ended, view);
            break;
    }
}

void EngineInput::cancelTouch() {
    // A cancel has no point of its own; the origin only fills the argument.
    engine_.events().dispatchTouch(engine::TouchPhase::Cancelled, {0, 0});
}

void EngineInput::key(const KeyStep& key) {
    // A focus key goes out as a focus event alone, and its code is not looked at.
    if (key.focus) {
        engine_.events().dispatchFocus(*key.focus);
        return;
    }
    engine::EventDispatcher& events = engine_.events();
    // Press and release go out together, so no key stays held after the step.
    events.dispatchKey(static_cast<engine::KeyCode>(key.code), true);
    events.dispatchKey(static_cast<engine::KeyCode>(key.code), false);
}

}  // namespace driver

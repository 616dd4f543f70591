#include "desktop/ScriptPlayer.h"

#include "desktop/EventLine.h"
#include "desktop/StateDump.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/focus/Focus.h"

namespace driver {

ScriptPlayer::ScriptPlayer(std::ostream& out)
    : sink_([this, &out](std::string_view channel, std::string_view text) {
          writeEventLine(out, frame_, channel, text);
      }) {}

void ScriptPlayer::run(const ScriptStep& step, const std::function<void()>& afterFrame) {
    afterFrame_ = afterFrame ? &afterFrame : nullptr;
    std::visit([this](const auto& s) { apply(s); }, step);
    afterFrame_ = nullptr;
}

void ScriptPlayer::frame() {
    engine::Director& director = engine::director();
    ++frame_;
    director.mainLoop(director.animationInterval());
}

void ScriptPlayer::apply(const WaitFrames& wait) {
    for (long i = 0; i < wait.frames && !engine::director().quitRequested(); ++i) {
        frame();
        if (afterFrame_) {
            (*afterFrame_)();
        }
    }
}

void ScriptPlayer::apply(const TouchStep& touch) {
    const engine::Vec2 view = engine::director().view()->designToView({touch.x, touch.y});
    engine::EventDispatcher& events = engine::Engine::get().events();
    switch (touch.kind) {
        case TouchStep::Kind::Down:
            events.dispatchTouch(engine::TouchPhase::Began, view);
            break;
        case TouchStep::Kind::Move:
            events.dispatchTouch(engine::TouchPhase::Moved, view);
            break;
        case TouchStep::Kind::Up:
            events.dispatchTouch(engine::TouchPhase::Ended, view);
            break;
        case TouchStep::Kind::Tap:
            events.dispatchTouch(engine::TouchPhase::Began, view);
            events.dispatchTouch(engine::TouchPhase::Ended, view);
            break;
    }
}

void ScriptPlayer::apply(const CancelTouch&) {
    engine::Engine::get().events().dispatchTouch(engine::TouchPhase::Cancelled, {0, 0});
}

void ScriptPlayer::apply(const KeyStep& key) {
    if (key.focus) {
        engine::runFocusCommand(*key.focus);
        return;
    }
    engine::EventDispatcher& events = engine::Engine::get().events();
    events.dispatchKey(static_cast<engine::KeyCode>(key.code), true);
    events.dispatchKey(static_cast<engine::KeyCode>(key.code), false);
}

void ScriptPlayer::apply(const Lifecycle& change) {
    applyLifecycle(change);
}

void ScriptPlayer::apply(const Dump&) {
    emit("dump", dumpState());
}

void applyLifecycle(const Lifecycle& change) {
    engine::Application* app = engine::Application::installed();
    if (change.toBackground) {
        app->onEnterBackground();
    } else {
        app->onEnterForeground();
    }
}

}  // namespace driver

#include "desktop/ScriptSteps.h"

#include "desktop/StateDump.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Engine.h"

namespace driver {
namespace {

// The platform's background or foreground hook.
void applyLifecycle(engine::Engine& engine, const Lifecycle& change) {
    engine::Application* app = engine::Application::installed();
    if (change.toBackground) {
        app->onEnterBackground(engine);
    } else {
        app->onEnterForeground(engine);
    }
}

// The frame loop stops only while the app is in the background, and a platform delivers no
// touches or keys to an app there.
bool inBackground(engine::Engine& engine) {
    return !engine.director().isAnimating();
}

struct StepApplier {
    engine::Engine& engine;
    GameInput& input;
    const DumpSink& dump;

    long operator()(const WaitFrames& wait) const { return wait.frames; }
    long operator()(const TouchStep& touch) const {
        if (!inBackground(engine)) {
            input.touch(touch.kind, {touch.x, touch.y});
        }
        return 0;
    }
    long operator()(const CancelTouch&) const {
        if (!inBackground(engine)) {
            input.cancelTouch();
        }
        return 0;
    }
    long operator()(const KeyStep& key) const {
        if (!inBackground(engine)) {
            input.key(key);
        }
        return 0;
    }
    long operator()(const Lifecycle& change) const {
        applyLifecycle(engine, change);
        return 0;
    }
    long operator()(const Dump&) const {
        dump(dumpState(engine));
        return 0;
    }
};

}  // namespace

long applyStep(engine::Engine& engine, const ScriptStep& step, GameInput& input,
               const DumpSink& dump) {
    return std::visit(StepApplier{engine, input, dump}, step);
}

}  // namespace driver

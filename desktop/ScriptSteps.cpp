#include "desktop/ScriptSteps.h"

#include "desktop/StateDump.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Engine.h"

namespace driver {
namespace {

// The platform's background or foreground hook.
void applyLifecycle(const Lifecycle& change) {
    engine::Application* app = engine::Application::installed();
    if (change.toBackground) {
        app->onEnterBackground();
    } else {
        app->onEnterForeground();
    }
}

// The frame loop stops only while the app is in the background, and a platform delivers no
// touches or keys to an app there.
bool inBackground() {
    return !engine::director().isAnimating();
}

struct StepApplier {
    GameInput& input;
    const DumpSink& dump;

    long operator()(const WaitFrames& wait) const { return wait.frames; }
    long operator()(const TouchStep& touch) const {
        if (!inBackground()) {
            input.touch(touch.kind, {touch.x, touch.y});
        }
        return 0;
    }
    long operator()(const CancelTouch&) const {
        if (!inBackground()) {
            input.cancelTouch();
        }
        return 0;
    }
    long operator()(const KeyStep& key) const {
        if (!inBackground()) {
            input.key(key);
        }
        return 0;
    }
    long operator()(const Lifecycle& change) const {
        applyLifecycle(change);
        return 0;
    }
    long operator()(const Dump&) const {
        dump(dumpState());
        return 0;
    }
};

}  // namespace

long applyStep(const ScriptStep& step, GameInput& input, const DumpSink& dump) {
    return std::visit(StepApplier{input, dump}, step);
}

}  // namespace driver

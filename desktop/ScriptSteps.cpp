#include "desktop/ScriptSteps.h"

#include "desktop/StateDump.h"
#include "engine/Application.h"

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

struct StepApplier {
    GameInput& input;
    const DumpSink& dump;

    long operator()(const WaitFrames& wait) const { return wait.frames; }
    long operator()(const TouchStep& touch) const {
        input.touch(touch.kind, {touch.x, touch.y});
        return 0;
    }
    long operator()(const CancelTouch&) const {
        input.cancelTouch();
        return 0;
    }
    long operator()(const KeyStep& key) const {
        input.key(key);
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

/*
 * Carries out script steps on an engine and keeps the frame count. run() first makes room for an
 * input step, then applies it, then runs the frames that a wait asked for. The frames run here all
 * go through frame(), which raises the count before the engine updates, so a line emitted during
 * the update carries the new number.
 */
#include "desktop/ScriptPlayer.h"

#include "desktop/EventLine.h"
#include "desktop/FrameInputBudget.h"
#include "desktop/ScriptSteps.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace driver {

// The sink reads frame_ through `this` at each write, so a copied or moved player would still
// number its lines from the original object.
ScriptPlayer::ScriptPlayer(std::ostream& out)
    : sink_([this, lines = EventLineWriter(out)](std::string_view channel,
                                                 std::string_view text) mutable {
          lines.write(frame_, channel, text);
      }) {}

void ScriptPlayer::run(engine::Engine& engine, const ScriptStep& step, const FrameHooks& hooks) {
    if (std::holds_alternative<TouchStep>(step) || std::holds_alternative<CancelTouch>(step) ||
        std::holds_alternative<KeyStep>(step)) {
        makeRoomForInput(engine);
    }
    EngineInput input(engine);
    const long frames =
        applyStep(engine, step, input, [this](std::string_view dump) { emit("dump", dump); });
    // Quit is tested before each frame, so a wait that begins after a quit request runs none.
    for (long i = 0; i < frames && !engine.director().quitRequested(); ++i) {
        if (hooks.before) {
            hooks.before();
        }
        frame(engine);
        if (hooks.after && !hooks.after()) {
            break;
        }
    }
}

void ScriptPlayer::makeRoomForInput(engine::Engine& engine) {
    if (++inputsThisFrame_ <= kMaxScriptInputsPerFrame) {
        return;
    }
    if (!saidInputWaits_) {
        saidInputWaits_ = true;
        engine::log(
            "input: more than %d touches and keys in one frame; each further %d waits "
            "for the next frame",
            kMaxScriptInputsPerFrame, kMaxScriptInputsPerFrame);
    }
    frame(engine);
    // frame() has just set the count to 0; the input that is about to be applied is the first of
    // the new frame.
    inputsThisFrame_ = 1;
}

void ScriptPlayer::frame(engine::Engine& engine) {
    engine::Director& director = engine.director();
    inputsThisFrame_ = 0;
    ++frame_;
    director.mainLoop(director.animationInterval());
}

}  // namespace driver

#include "desktop/ScriptPlayer.h"

#include "desktop/EventLine.h"
#include "desktop/ScriptSteps.h"
#include "engine/Engine.h"

namespace driver {

ScriptPlayer::ScriptPlayer(std::ostream& out)
    : sink_([this, &out](std::string_view channel, std::string_view text) {
          writeEventLine(out, frame_, channel, text);
      }) {}

void ScriptPlayer::run(const ScriptStep& step, const FrameHooks& hooks) {
    const long frames =
        applyStep(step, input_, [this](std::string_view dump) { emit("dump", dump); });
    for (long i = 0; i < frames && !engine::director().quitRequested(); ++i) {
        if (hooks.before) {
            hooks.before();
        }
        frame();
        if (hooks.after && !hooks.after()) {
            break;
        }
    }
}

void ScriptPlayer::frame() {
    engine::Director& director = engine::director();
    ++frame_;
    director.mainLoop(director.animationInterval());
}

}  // namespace driver

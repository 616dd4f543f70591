/*
 * Plays a script on the headless backends, one step at a time, until it ends or the output fails.
 * The player writes the lines and also advances the session, so log, scene, host and audio lines
 * share one stream and one frame count.
 */
#include "desktop/HeadlessSession.h"

#include <string>

#include "desktop/Script.h"
#include "desktop/ScriptPlayer.h"
#include "desktop/ScriptStream.h"
#include "engine/LineText.h"

namespace driver {
namespace {

constexpr engine::Size kDefaultFrame{768, 1024};

}  // namespace

SessionSetup headlessSessionSetup(const Options& options, const OutputSink& output) {
    const engine::Size frame = options.frameSize.value_or(kDefaultFrame);
    return {headlessBackends(output), frame,  pictureDensityFor(options, frame),
            HostKind::None,           output, kEveryChannel};
}

int runHeadless(const Options& options, std::istream& script, std::ostream& out,
                std::ostream& err) {
    // Declared before the session, so it is destroyed after it: the session's shutdown can still
    // emit lines through it.
    ScriptPlayer player(out);
    const OutputSink output = [&player](std::string_view channel, std::string_view text) {
        player.emit(channel, text);
    };
    GameSession session(options, headlessSessionSetup(options, output));
    ScriptStream steps(script);
    // Output that can no longer be written ends the run at once, even inside a long wait.
    const ScriptPlayer::FrameHooks whileOutputIsWritten{{}, [&out] { return out.good(); }};
    while (out) {
        const std::optional<ScriptStep> step = steps.next();
        if (!step) {
            break;
        }
        player.run(session.engine(), *step, whileOutputIsWritten);
    }
    if (!out) {
        return 1;
    }
    // An error shows only once the steps run out, so those before the malformed line have been
    // played. The flush puts their output ahead of the message.
    if (!steps.error().empty()) {
        out.flush();
        err << "error: " << engine::asOneLine(steps.error()) << '\n';
        return 2;
    }
    return 0;
}

}  // namespace driver

/*
 * Runs a session on an offscreen SDL canvas, plays the script to advance it, then draws one frame
 * and saves it. A failed output or a malformed script returns before the drawing, so no picture is
 * written then. The session's backends and the final drawing use the same canvas renderer.
 */
#include "desktop/ScreenshotSession.h"

#include <SDL.h>

#include <string_view>

#include "desktop/GameSession.h"
#include "desktop/ScriptPlayer.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/LineText.h"
#include "engine/platform/sdl/OffscreenCanvas.h"
#include "engine/platform/sdl/SdlBackends.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlRuntime.h"

namespace driver {
namespace {

// 1024 pixels high is one pixel per design unit.
constexpr engine::Size kDefaultFrame{576, 1024};

}  // namespace

int runScreenshot(const Options& options, ScriptStream* script, std::ostream& out,
                  std::ostream& err) {
    // Screenshots are silent and need no display; the environment can still choose otherwise.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // Created after the hint, because SDL chooses its audio driver when audio starts.
    engine::sdl::SdlRuntime runtime;
    if (!runtime.ok()) {
        return 1;
    }
    const engine::Size frame = options.frameSize.value_or(kDefaultFrame);
    // Declared before the session, so the renderer outlives the engine whose backends were made on
    // it.
    const auto canvas = engine::sdl::OffscreenCanvas::create(frame);
    if (!canvas) {
        return 1;
    }
    // Also outlives the session, whose output lambda calls it by reference.
    ScriptPlayer player(out);
    const OutputSink output = [&player](std::string_view channel, std::string_view text) {
        player.emit(channel, text);
    };
    const auto backends = [&canvas](const std::string& assetsDir) {
        return engine::sdl::makeBackends(canvas->renderer(), assetsDir);
    };
    GameSession session(options, {backends,
                                  frame,
                                  pictureDensityFor(options, frame),
                                  HostKind::None,
                                  output,
                                  {.log = true, .scene = true, .host = false}});
    // Output that can no longer be written ends the run at once, even inside a long wait.
    const ScriptPlayer::FrameHooks whileOutputIsWritten{{}, [&out] { return out.good(); }};
    while (out) {
        // A null script yields no step, so the picture shows the game as it stands right after
        // launch.
        const std::optional<ScriptStep> step = script ? script->next() : std::nullopt;
        if (!step) {
            break;
        }
        player.run(session.engine(), *step, whileOutputIsWritten);
    }
    if (!out) {
        return 1;
    }
    // Status 2 marks a bad script, as in the headless run; here the message also names the script
    // file, escaped to stay on one line.
    if (script && !script->error().empty()) {
        out.flush();
        err << "picture-pairs: " << engine::asOneLine(options.scriptFile)
            << ": error: " << engine::asOneLine(script->error()) << '\n';
        return 2;
    }
    // Drawing happens once, at the end: the frames before it only advance the game.
    engine::sdl::SdlRenderer renderer(canvas->renderer());
    session.engine().director().drawFrame(renderer);
    // savePng returns the reason it failed, or an empty string once the file is written.
    if (const std::string problem = canvas->savePng(options.screenshotFile); !problem.empty()) {
        out.flush();
        err << "picture-pairs: screenshot: " << problem << '\n';
        return 1;
    }
    return 0;
}

}  // namespace driver

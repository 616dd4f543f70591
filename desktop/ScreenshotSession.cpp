#include "desktop/ScreenshotSession.h"

#include <SDL.h>

#include <string_view>

#include "desktop/GameStartup.h"
#include "desktop/ScriptPlayer.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/platform/sdl/OffscreenCanvas.h"
#include "engine/platform/sdl/SdlBackends.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlRuntime.h"

namespace driver {
namespace {

constexpr engine::Size kDefaultFrame{576, 1024};

class ScreenshotSession {
  public:
    ScreenshotSession(const Options& options, engine::sdl::OffscreenCanvas& canvas,
                      std::ostream& out)
        : player_(out),
          engine_(engine::sdl::makeBackends(
              canvas.renderer(), assetsDirFor(options),
              pictureDensityFor(options, options.frameSize.value_or(kDefaultFrame)))),
          renderer_(canvas.renderer()) {
        engine::setLogSink([this](std::string_view line) { player_.emit("log", line); });
        engine::director().setSceneObserver(
            [this](engine::Scene& scene) { player_.emit("scene", scene.name()); });
        engine::director().setView(std::make_unique<engine::GLView>(
            "Picture Pairs", options.frameSize.value_or(kDefaultFrame)));
        connectHost(options, HostKind::None, {});
        startGame(options);
    }

    ~ScreenshotSession() {
        engine::director().shutdown();
        engine::setLogSink({});
    }

    // Drawing happens once, at the end: the frames before it only advance the game.
    void run(const ScriptStep& step) { player_.run(step); }
    void drawLastFrame() { engine::director().drawFrame(renderer_); }

  private:
    ScriptPlayer player_;
    engine::Engine engine_;
    engine::sdl::SdlRenderer renderer_;
};

}  // namespace

int runScreenshot(const Options& options, const std::vector<ScriptStep>& script,
                  std::ostream& out) {
    // Screenshots are silent and need no display; the environment can still choose otherwise.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    engine::sdl::SdlRuntime runtime;
    if (!runtime.ok()) {
        return 1;
    }
    const auto canvas =
        engine::sdl::OffscreenCanvas::create(options.frameSize.value_or(kDefaultFrame));
    if (!canvas) {
        return 1;
    }
    ScreenshotSession session(options, *canvas, out);
    for (const ScriptStep& step : script) {
        session.run(step);
    }
    session.drawLastFrame();
    return canvas->savePng(options.screenshotFile) ? 0 : 1;
}

}  // namespace driver

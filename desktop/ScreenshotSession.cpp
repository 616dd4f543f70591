#include "desktop/ScreenshotSession.h"

#include <SDL.h>

#include <string_view>

#include "desktop/GameStartup.h"
#include "desktop/StateDump.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Focus.h"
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
        : out_(out),
          engine_(engine::sdl::makeBackends(canvas.renderer(), assetsDirFor(options))),
          renderer_(canvas.renderer()) {
        engine::setLogSink([this](std::string_view line) { emit("log", line); });
        engine::director().setSceneObserver(
            [this](engine::Scene& scene) { emit("scene", scene.name()); });
        engine::director().setView(std::make_unique<engine::GLView>(
            "Picture Pairs", options.frameSize.value_or(kDefaultFrame)));
        connectHost(options, HostKind::None, {});
        startGame(options);
    }

    ~ScreenshotSession() {
        engine::director().shutdown();
        engine::setLogSink({});
    }

    void run(const ScriptStep& step) {
        std::visit([this](const auto& s) { apply(s); }, step);
    }

    void drawLastFrame() { engine::director().drawFrame(renderer_); }

  private:
    void emit(std::string_view channel, std::string_view text) {
        out_ << frame_ << ' ' << channel << ": " << text << '\n';
    }

    // Drawing happens once, at the end: the frames before it only advance the game.
    void apply(const WaitFrames& wait) {
        engine::Director& director = engine::director();
        for (long i = 0; i < wait.frames && !director.quitRequested(); ++i) {
            ++frame_;
            director.mainLoop(director.animationInterval());
        }
    }

    void apply(const TouchStep& touch) {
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

    void apply(const CancelTouch&) {
        engine::Engine::get().events().dispatchTouch(engine::TouchPhase::Cancelled, {0, 0});
    }

    void apply(const KeyStep& key) {
        if (key.focus) {
            engine::runFocusCommand(*key.focus);
            return;
        }
        engine::EventDispatcher& events = engine::Engine::get().events();
        events.dispatchKey(static_cast<engine::KeyCode>(key.code), true);
        events.dispatchKey(static_cast<engine::KeyCode>(key.code), false);
    }

    void apply(const Lifecycle& change) {
        engine::Application* app = engine::Application::installed();
        if (change.toBackground) {
            app->onEnterBackground();
        } else {
            app->onEnterForeground();
        }
    }

    void apply(const Dump&) { emit("dump", dumpState()); }

    std::ostream& out_;
    long frame_ = 0;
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

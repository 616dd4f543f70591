#include "desktop/HeadlessSession.h"

#include <string>

#include "app/AppDelegate.h"
#include "app/GameState.h"
#include "desktop/GameStartup.h"
#include "desktop/Script.h"
#include "desktop/StateDump.h"
#include "engine/Engine.h"
#include "engine/Focus.h"
#include "engine/Log.h"
#include "engine/jni/StaticMethodLookup.h"
#include "engine/platform/headless/HeadlessBackends.h"

namespace driver {
namespace {

constexpr engine::Size kDefaultFrame{768, 1024};

class Session {
public:
    Session(const Options& options, std::ostream& out)
        : out_(out),
          engine_(engine::headless::makeBackends(
              assetsDirFor(options), [this](std::string_view line) { emit("audio", line); })) {
        engine::setLogSink([this](std::string_view line) { emit("log", line); });
        engine::director().setSceneObserver(
            [this](engine::Scene& scene) { emit("scene", scene.name()); });
        engine::director().setView(
            std::make_unique<engine::GLView>("Picture Pairs", options.frameSize.value_or(kDefaultFrame)));
        connectHost(options, HostKind::None, [this](std::string_view text) { emit("host", text); });
        startGame(options);
    }

    ~Session() {
        engine::director().shutdown();
        engine::jni::setLookupObserver({});
        engine::setLogSink({});
    }

    void run(const ScriptStep& step) {
        std::visit([this](const auto& s) { apply(s); }, step);
    }

private:
    void emit(std::string_view channel, std::string_view text) {
        out_ << frame_ << ' ' << channel << ": " << text << '\n';
    }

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
};

}  // namespace

int runHeadless(const Options& options, std::istream& script, std::ostream& out, std::ostream& err) {
    Session session(options, out);
    std::string line;
    for (long number = 1; std::getline(script, line); ++number) {
        const ParsedLine parsed = parseScriptLine(line);
        if (!parsed.error.empty()) {
            out.flush();
            err << "error: line " << number << ": " << parsed.error << '\n';
            return 2;
        }
        if (parsed.step) {
            session.run(*parsed.step);
        }
    }
    return 0;
}

}  // namespace driver

#include "desktop/HeadlessSession.h"

#include <string>

#include "app/AppDelegate.h"
#include "app/GameState.h"
#include "desktop/GameStartup.h"
#include "desktop/Script.h"
#include "desktop/ScriptLineReader.h"
#include "desktop/ScriptPlayer.h"
#include "engine/Engine.h"
#include "engine/LineText.h"
#include "engine/Log.h"
#include "engine/jni/StaticMethodLookup.h"
#include "engine/platform/headless/HeadlessBackends.h"

namespace driver {
namespace {

constexpr engine::Size kDefaultFrame{768, 1024};

class Session {
  public:
    Session(const Options& options, std::ostream& out)
        : player_(out),
          engine_(engine::headless::makeBackends(
              assetsDirFor(options), [this](std::string_view line) { player_.emit("audio", line); },
              pictureDensityFor(options, options.frameSize.value_or(kDefaultFrame)))) {
        engine::setLogSink([this](std::string_view line) { player_.emit("log", line); });
        engine::director().setSceneObserver(
            [this](engine::Scene& scene) { player_.emit("scene", scene.name()); });
        engine::director().setView(std::make_unique<engine::GLView>(
            "Picture Pairs", options.frameSize.value_or(kDefaultFrame)));
        connectHost(options, HostKind::None,
                    [this](std::string_view text) { player_.emit("host", text); });
        startGame(options);
    }

    ~Session() {
        engine::director().shutdown();
        engine::jni::setLookupObserver({});
        engine::setLogSink({});
    }

    void run(const ScriptStep& step) { player_.run(step); }

  private:
    ScriptPlayer player_;  // before the engine: the engine's audio reports through it
    engine::Engine engine_;
};

}  // namespace

int runHeadless(const Options& options, std::istream& script, std::ostream& out,
                std::ostream& err) {
    Session session(options, out);
    std::string line;
    for (long number = 1;; ++number) {
        const ScriptLineRead read = readScriptLine(script, line);
        if (read == ScriptLineRead::End) {
            break;
        }
        const ParsedLine parsed = read == ScriptLineRead::TooLong
                                      ? ParsedLine{{}, tooLongLineError()}
                                      : parseScriptLine(line);
        if (!parsed.error.empty()) {
            out.flush();
            err << "error: line " << number << ": " << engine::asOneLine(parsed.error) << '\n';
            return 2;
        }
        if (parsed.step) {
            session.run(*parsed.step);
        }
    }
    return 0;
}

}  // namespace driver

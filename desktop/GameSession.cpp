#include "desktop/GameSession.h"

#include "engine/Log.h"
#include "engine/jni/StaticMethodLookup.h"
#include "engine/platform/headless/HeadlessBackends.h"

namespace driver {

BackendFactory headlessBackends(OutputSink output) {
    return [output = std::move(output)](const std::string& assetsDir, int density) {
        return engine::headless::makeBackends(
            assetsDir, [output](std::string_view line) { output("audio", line); }, density);
    };
}

GameSession::GameSession(const Options& options, SessionSetup setup)
    : engine_(std::make_unique<engine::Engine>(
          setup.backends(assetsDirFor(options), pictureDensityFor(options, setup.frame)))) {
    const OutputSink& output = setup.output;
    if (output && setup.channels.log) {
        engine::setLogSink([output](std::string_view line) { output("log", line); });
    }
    if (output && setup.channels.scene) {
        engine::director().setSceneObserver(
            [output](engine::Scene& scene) { output("scene", scene.name()); });
    }
    engine::director().setView(std::make_unique<engine::GLView>("Picture Pairs", setup.frame));
    connectHost(options, setup.host,
                output && setup.channels.host
                    ? [output](std::string_view text) { output("host", text); }
                    : std::function<void(std::string_view)>{});
    startGame(options);
}

GameSession::~GameSession() {
    engine::director().shutdown();
    engine::jni::setLookupObserver({});
    engine::setLogSink({});
}

}  // namespace driver

/*
 * Builds a running game in a fixed order: engine, log sink, scene observer, view, host, launch.
 * The log sink and the lookup observer are set through free functions, not on the engine, so the
 * session keeps its own copies and makeCurrent can put them back after another session has
 * replaced them. The destructor undoes the connections around the director's shutdown.
 */
#include "desktop/GameSession.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/host/HostLookup.h"
#include "engine/host/NativeHost.h"
#include "engine/platform/headless/HeadlessBackends.h"

namespace driver {

namespace {

// The session's backends with its picture density, for the texture cache.
engine::Backends backendsFor(const Options& options, const SessionSetup& setup) {
    engine::Backends backends = setup.backends(assetsDirFor(options));
    backends.pictureDensity = setup.pictureDensity;
    return backends;
}

}  // namespace

BackendFactory headlessBackends(OutputSink output) {
    return [output = std::move(output)](const std::string& assetsDir) {
        return engine::headless::makeBackends(
            assetsDir, [output](std::string_view line) { output("audio", line); });
    };
}

GameSession::GameSession(const Options& options, SessionSetup setup)
    : engine_(std::make_unique<engine::Engine>(backendsFor(options, setup))) {
    const OutputSink& output = setup.output;
    if (output && setup.channels.log) {
        logSink_ = [output](std::string_view line) { output("log", line); };
        engine::setLogSink(logSink_);
    }
    // Observed before the launch, so the first scene is reported too.
    engine::Director& director = engine_->director();
    if (output && setup.channels.scene) {
        director.setSceneObserver(
            [output](engine::Scene& scene) { output("scene", scene.name()); });
    }
    director.setView(std::make_unique<engine::GLView>("Picture Pairs", setup.frame));
    if (output && setup.channels.host) {
        hostTrace_ = [output](std::string_view text) { output("host", text); };
    }
    // The trace is passed as a copy; the member has to stay filled for makeCurrent.
    registeredHostTable_ = connectHost(options, setup.host, hostTrace_, director);
    startGame(options, *engine_);
}

void GameSession::makeCurrent() {
    engine_->makeCurrent();
    if (logSink_) {
        engine::setLogSink(logSink_);
    }
    if (hostTrace_) {
        traceHostLookups(hostTrace_);
    }
}

GameSession::~GameSession() {
    // The table's back key holds a reference to this director, so it goes while the director still
    // exists.
    if (registeredHostTable_) {
        engine::host::clearNativeHost();
    }
    engine_->director().shutdown();
    // Cleared after the shutdown, so lines logged during it still reach the output.
    engine::host::setLookupObserver({});
    engine::setLogSink({});
}

}  // namespace driver

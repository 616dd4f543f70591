#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "desktop/CommandLine.h"
#include "desktop/GameStartup.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace driver {

// Hears the game's output lines under the driver's channel names: log, scene, host (and audio,
// where the backends report it).
using OutputSink = std::function<void(std::string_view channel, std::string_view text)>;

// The backends a session runs on, for the asset pack folder it found.
using BackendFactory = std::function<engine::Backends(const std::string& assetsDir)>;

// The headless backends, reporting every audio call on the "audio" channel of `output`.
BackendFactory headlessBackends(OutputSink output);

struct SessionSetup {
    BackendFactory backends;
    engine::Size frame;  // the view's frame in pixels
    // The pack the session's pictures come from, chosen once by pictureDensityFor: the texture
    // cache reads it, and so does whatever decodes pictures ahead for the session.
    int pictureDensity;
    HostKind host;
    // Where the log, scene and host lines go, those of `channels`; a channel not reported
    // keeps the engine's own behaviour (the log its own sink, lookups untraced).
    OutputSink output;
    struct Channels {
        bool log;
        bool scene;
        bool host;
    } channels;
};
inline constexpr SessionSetup::Channels kEveryChannel{true, true, true};
inline constexpr SessionSetup::Channels kNoChannel{false, false, false};

// One running game, the same for every way the game runs: the engine on its backends, the log
// and scene observers, the view, the host connection, the real start-up, and the shut-down.
// The caller adds its frame pacing and its input around it.
class GameSession {
  public:
    GameSession(const Options& options, SessionSetup setup);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Engine& engine() { return *engine_; }
    // Puts this game to work, its log lines and host lookups to its output, where another
    // session in the same process was at work: the newest session is at work from its start.
    void makeCurrent();

  private:
    std::unique_ptr<engine::Engine> engine_;
    engine::LogSink logSink_;
    std::function<void(std::string_view)> hostTrace_;
    bool registeredHostTable_ = false;  // its back key calls on this session's director
};

}  // namespace driver

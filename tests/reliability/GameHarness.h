#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/GameSession.h"
#include "desktop/Script.h"
#include "desktop/ScriptPlayer.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace reliability {

using driver::OutputSink;

// The game as the headless driver runs it (the real start-up, the same meaning of every script
// step), in this process and with the engine in reach, so that a test can look at the game
// between any two frames. One harness is one new process: the game flags start afresh.
class GameHarness {
  public:
    GameHarness(const driver::Options& options, OutputSink sink);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Input and lifecycle steps act at once; a wait runs its frames one at a time, between the
    // hooks.
    void run(const driver::ScriptStep& step, const driver::ScriptPlayer::FrameHooks& hooks = {});
    void frame();

    engine::Engine& engine() { return session_->engine(); }
    long frameCount() const { return player_.frameCount(); }
    bool inBackground() const { return inBackground_; }
    // Asset files the game has asked for so far (pictures, sounds, particle files), by name.
    const std::set<std::string>& filesUsed() const { return filesUsed_; }

  private:
    void noteFile(std::string_view path);
    void noteSound(std::string_view audioLine);
    void noteEmitterFiles(const engine::Node& node);

    OutputSink sink_;
    std::string assetsDir_;
    std::set<std::string> filesUsed_;
    bool inBackground_ = false;
    driver::ScriptPlayer player_;
    std::unique_ptr<driver::GameSession> session_;
};

// The driver options given besides --headless, parsed as the driver parses them.
driver::ParsedOptions headlessOptions(const std::vector<std::string>& driverArguments);

// The most pictures the texture cache may hold with the assets in assetsDir: one for each name
// the game asks for, whether the file is there or not, and a few for the pictures embedded in
// particle files.
std::size_t textureBoundFor(const std::string& assetsDir);

}  // namespace reliability

#pragma once

#include <functional>
#include <ostream>
#include <string_view>

#include "desktop/EngineInput.h"
#include "desktop/Script.h"

namespace driver {

// Plays script steps straight into an engine in whole frames, and writes what happens
// as "<frame> <channel>: <text>" lines. Launch is frame 0; input acts at the current frame,
// before the next frame's update; beyond kMaxScriptInputsPerFrame inputs in one frame, a frame
// runs before the next input (said once).
class ScriptPlayer {
  public:
    using LineSink = std::function<void(std::string_view channel, std::string_view text)>;

    // Writes every line to `out`, after its frame number.
    explicit ScriptPlayer(std::ostream& out);
    // Hands every line to `sink`; frameCount() tells its frame.
    explicit ScriptPlayer(LineSink sink) : sink_(std::move(sink)) {}

    // What a caller does around each frame of a wait; either may be empty.
    struct FrameHooks {
        std::function<void()> before;
        std::function<bool()> after;  // false ends the wait after this frame
    };
    // A wait runs its frames one at a time, between the hooks.
    void run(engine::Engine& engine, const ScriptStep& step, const FrameHooks& hooks = {});
    // One frame of the game on `engine`.
    void frame(engine::Engine& engine);
    void emit(std::string_view channel, std::string_view text) { sink_(channel, text); }
    long frameCount() const { return frame_; }

  private:
    // Runs a frame first when this frame has had its share of input.
    void makeRoomForInput(engine::Engine& engine);

    LineSink sink_;
    long frame_ = 0;
    int inputsThisFrame_ = 0;
    bool saidInputWaits_ = false;
};

}  // namespace driver

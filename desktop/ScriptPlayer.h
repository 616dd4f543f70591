#pragma once

#include <ostream>
#include <string_view>

#include "desktop/Script.h"

namespace driver {

// Plays script steps straight into the running engine in whole frames, and writes what happens
// as "<frame> <channel>: <text>" lines. Launch is frame 0; input acts at the current frame,
// before the next frame's update.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::ostream& out) : out_(out) {}

    void run(const ScriptStep& step);
    void emit(std::string_view channel, std::string_view text);
    long frame() const { return frame_; }

private:
    void apply(const WaitFrames& wait);
    void apply(const TouchStep& touch);
    void apply(const CancelTouch&);
    void apply(const KeyStep& key);
    void apply(const Lifecycle& change);
    void apply(const Dump&);

    std::ostream& out_;
    long frame_ = 0;
};

// The platform's background or foreground hook, as a script or the window asks for it.
void applyLifecycle(const Lifecycle& change);

}  // namespace driver

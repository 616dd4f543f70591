#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/InputReceiver.h"

namespace driver {

// One line of a driver script. Coordinates are in the running layer's design units.
struct WaitFrames {
    long frames;
};
struct TouchStep {
    enum class Kind { Down, Move, Up, Tap } kind;
    float x;
    float y;
};
struct CancelTouch {};
// `key back` and `key N` send a key code to the screens' key listeners; `key left`, `right`,
// `up`, `down` and `enter` are the engine's focus commands, as arrows and Enter give them.
struct KeyStep {
    int code = 0;
    std::optional<engine::FocusCommand> focus;
};
struct Lifecycle {
    bool toBackground;
};
struct Dump {};

using ScriptStep = std::variant<WaitFrames, TouchStep, CancelTouch, KeyStep, Lifecycle, Dump>;

struct ParsedLine {
    std::optional<ScriptStep> step;  // empty for blank and comment lines
    std::string error;               // set when the line is malformed
};

// Parses one script line: `wait SECONDS`, `frames N`, `down|move|up|tap X Y`, `cancel`,
// `key back|N|left|right|up|down|enter`, `background`, `foreground`, `dump`; blank lines are
// skipped, and `#` starts a comment that runs to the end of the line.
ParsedLine parseScriptLine(std::string_view line);

inline constexpr int kBackKeyCode = 6;
inline constexpr long kMaxWaitFrames = 60L * 60 * 60 * 24;  // a day of frames

}  // namespace driver

/*
 * Renders one driver script step as the text line that stands for it in a script. scriptLine picks
 * the wording from the type the variant holds, and leans on one helper for coordinates and another
 * for focus key names. Nothing is kept between calls, so steps can be written in any order.
 */
#include "tests/reliability/ScriptText.h"

#include <cstdio>
#include <variant>

namespace reliability {
namespace {

// Nine significant digits bring any float back unchanged.
std::string coordinate(float value) {
    char text[32];
    // The longest results, such as -1.17549435e-38, take 15 characters, so 32 bytes leave room.
    // 0.1f comes out as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// The script's name of a focus key.
const char* focusKeyName(engine::FocusCommand command) {
    switch (command) {
        case engine::FocusCommand::Left:
            return "left";
        case engine::FocusCommand::Right:
            return "right";
        case engine::FocusCommand::Up:
            return "up";
        case engine::FocusCommand::Down:
            return "down";
        // Activate leaves the switch for the shared return below, which also gives the function a
        // value on every path.
        case engine::FocusCommand::Activate:
            break;
    }
    return "enter";
}

}  // namespace

std::string scriptLine(const driver::ScriptStep& step) {
    return std::visit(
        [](const auto& s) -> std::string {
            using Step = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<Step, driver::WaitFrames>) {
                return "frames " + std::to_string(s.frames);
            } else if constexpr (std::is_same_v<Step, driver::TouchStep>) {
                using Kind = driver::TouchStep::Kind;
                const char* verb = s.kind == Kind::Down   ? "down"
                                   : s.kind == Kind::Move ? "move"
                                   : s.kind == Kind::Up   ? "up"
                                                          : "tap";
                return std::string(verb) + " " + coordinate(s.x) + " " + coordinate(s.y);
            } else if constexpr (std::is_same_v<Step, driver::CancelTouch>) {
                return "cancel";
            } else if constexpr (std::is_same_v<Step, driver::KeyStep>) {
                // A focus command wins over the number: with Left set the line is "key left" and
                // s.code is not written; without one, code 4 gives "key 4".
                return "key " +
                       (s.focus ? std::string(focusKeyName(*s.focus)) : std::to_string(s.code));
            } else if constexpr (std::is_same_v<Step, driver::Lifecycle>) {
                return s.toBackground ? "background" : "foreground";
            } else {
                // Every step type without a branch of its own lands here, so a type added to the
                // variant needs a branch above or it is written as a dump.
                return "dump";
            }
        },
        step);
}

}  // namespace reliability

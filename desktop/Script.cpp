#include "desktop/Script.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/ReadDouble.h"

namespace driver {
namespace {

// Split where a stream would split words, without a stream: scripts of millions of lines are
// read a line at a time, and a stream per line costs more than the rest of the parse.
std::vector<std::string> words(std::string_view line) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    std::vector<std::string> out;
    for (std::size_t start = line.find_first_not_of(kSpace); start != std::string_view::npos;) {
        const std::size_t end = line.find_first_of(kSpace, start);
        out.emplace_back(line.substr(start, end - start));
        start = end == std::string_view::npos ? end : line.find_first_not_of(kSpace, end);
    }
    return out;
}

std::optional<double> number(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = engine::readDouble(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long> wholeNumber(const std::string& text) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<engine::FocusCommand> focusKey(std::string_view name) {
    using engine::FocusCommand;
    constexpr std::pair<std::string_view, FocusCommand> kFocusKeys[] = {
        {"left", FocusCommand::Left},
        {"right", FocusCommand::Right},
        {"up", FocusCommand::Up},
        {"down", FocusCommand::Down},
        {"enter", FocusCommand::Activate}};
    for (const auto& [key, command] : kFocusKeys) {
        if (key == name) {
            return command;
        }
    }
    return std::nullopt;
}

ParsedLine failure(std::string why) {
    return {std::nullopt, std::move(why)};
}

ParsedLine touchLine(TouchStep::Kind kind, const std::vector<std::string>& w) {
    if (w.size() != 3) {
        return failure("'" + w[0] + "' takes X and Y");
    }
    const auto x = number(w[1]);
    const auto y = number(w[2]);
    // A coordinate beyond float range would become an infinite touch point.
    if (!x || !y || std::fabs(*x) > std::numeric_limits<float>::max() ||
        std::fabs(*y) > std::numeric_limits<float>::max()) {
        return failure("'" + w[0] + "' needs numeric X and Y");
    }
    return {TouchStep{kind, static_cast<float>(*x), static_cast<float>(*y)}, {}};
}

}  // namespace

ParsedLine parseScriptLine(std::string_view line) {
    // `#` starts a comment, on a line of its own or after a command.
    const std::vector<std::string> w = words(line.substr(0, line.find('#')));
    if (w.empty()) {
        return {};
    }
    const std::string& verb = w[0];
    const auto noArguments = [&](ScriptStep step) -> ParsedLine {
        if (w.size() != 1) {
            return failure("'" + verb + "' takes no arguments");
        }
        return {step, {}};
    };
    if (verb == "wait") {
        const auto seconds = w.size() == 2 ? number(w[1]) : std::nullopt;
        if (!seconds || *seconds < 0 || *seconds * 60 > kMaxWaitFrames) {
            return failure("'wait' takes a number of seconds from 0 to a day");
        }
        return {WaitFrames{std::lround(*seconds * 60)}, {}};
    }
    if (verb == "frames") {
        const auto frames = w.size() == 2 ? wholeNumber(w[1]) : std::nullopt;
        if (!frames || *frames < 0 || *frames > kMaxWaitFrames) {
            return failure("'frames' takes a whole number of frames from 0 to a day");
        }
        return {WaitFrames{*frames}, {}};
    }
    if (verb == "down")
        return touchLine(TouchStep::Kind::Down, w);
    if (verb == "move")
        return touchLine(TouchStep::Kind::Move, w);
    if (verb == "up")
        return touchLine(TouchStep::Kind::Up, w);
    if (verb == "tap")
        return touchLine(TouchStep::Kind::Tap, w);
    if (verb == "cancel")
        return noArguments(CancelTouch{});
    if (verb == "background")
        return noArguments(Lifecycle{true});
    if (verb == "foreground")
        return noArguments(Lifecycle{false});
    if (verb == "dump")
        return noArguments(Dump{});
    if (verb == "key") {
        if (w.size() != 2) {
            return failure(
                "'key' takes 'back', 'left', 'right', 'up', 'down', 'enter' or a key code");
        }
        if (w[1] == "back") {
            return {KeyStep{kBackKeyCode, std::nullopt}, {}};
        }
        if (const auto focus = focusKey(w[1])) {
            return {KeyStep{0, focus}, {}};
        }
        const auto code = wholeNumber(w[1]);
        if (!code || *code < 0 || *code > 100000) {
            return failure(
                "'key' takes 'back', 'left', 'right', 'up', 'down', 'enter' or a key code from 0 "
                "to 100000");
        }
        return {KeyStep{static_cast<int>(*code), std::nullopt}, {}};
    }
    return failure("unknown command '" + verb + "'");
}

}  // namespace driver

/*
 * Turns one line of script text into a step or an error message. The line is cut at the first `#`,
 * split into words that point into the caller's text, and matched on its first word; number words
 * go through converters that refuse leftover characters, and the range checks follow. Nothing is
 * kept between calls. A result with neither step nor error means that the line held no command.
 */
#include "desktop/Script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/ReadDouble.h"

namespace driver {
namespace {

// The words of a line, split where a stream would split them, without a stream and without an
// allocation: scripts of millions of lines are read a line at a time, and no command has more
// than three words, so only those are kept, with the count of all.
class Words {
  public:
    explicit Words(std::string_view line) {
        std::size_t at = 0;
        for (;;) {
            while (at < line.size() && isSpace(line[at])) {
                ++at;
            }
            if (at == line.size()) {
                return;
            }
            const std::size_t start = at;
            while (at < line.size() && !isSpace(line[at])) {
                ++at;
            }
            // Words past the third are counted but not stored, so a check of the exact count
            // refuses `tap 1 2 3` (size 4) instead of quietly dropping the 3.
            if (count_ < kept_.size()) {
                kept_[count_] = line.substr(start, at - start);
            }
            ++count_;
        }
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The index must stay below 3, whatever size() says. A slot that no word filled gives an empty
    // view.
    std::string_view operator[](std::size_t index) const { return kept_[index]; }

  private:
    // The C locale's white space, which a stream splits at.
    static bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    // These view the text given to the constructor, which must outlive this object.
    std::array<std::string_view, 3> kept_;
    std::size_t count_ = 0;
};

std::optional<double> number(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = engine::readDouble(text.data(), end, value);
    // The whole word has to be consumed, so `12x` is refused. NaN is refused here because it would
    // pass the callers' range checks: every ordering comparison with it is false.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// from_chars accepts a minus sign but neither a plus sign nor leading space: `-5` converts and is
// left to the caller's range check, while `+5` and `1.5` are refused. A value too large for long
// comes back as an error, not wrapped.
std::optional<long> wholeNumber(std::string_view text) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// The match is exact, case included. No match lets the `key` command go on to try the word as a
// number.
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

// Shared by the four touch commands; the verb is still w[0], so the error names the one that was
// typed.
ParsedLine touchLine(TouchStep::Kind kind, const Words& w) {
    if (w.size() != 3) {
        return failure("'" + std::string(w[0]) + "' takes X and Y");
    }
    const auto x = number(w[1]);
    const auto y = number(w[2]);
    // A coordinate beyond float range would become an infinite touch point.
    if (!x || !y || std::fabs(*x) > std::numeric_limits<float>::max() ||
        std::fabs(*y) > std::numeric_limits<float>::max()) {
        return failure("'" + std::string(w[0]) + "' needs numeric X and Y");
    }
    // The range check above has to come first, since converting a double beyond float range is
    // undefined.
    return {TouchStep{kind, static_cast<float>(*x), static_cast<float>(*y)}, {}};
}

}  // namespace

ParsedLine parseScriptLine(std::string_view line) {
    // `#` starts a comment, on a line of its own or after a command.
    const Words w(line.substr(0, line.find('#')));
    if (w.empty()) {
        return {};
    }
    const std::string_view verb = w[0];
    const auto noArguments = [&](ScriptStep step) -> ParsedLine {
        if (w.size() != 1) {
            return failure("'" + std::string(verb) + "' takes no arguments");
        }
        return {step, {}};
    };
    if (verb == "wait") {
        const auto seconds = w.size() == 2 ? number(w[1]) : std::nullopt;
        // The limit is compared in frames: 86400 seconds give 5184000, exactly kMaxWaitFrames, and
        // still pass. A missing or extra word also lands here, as an empty value.
        if (!seconds || *seconds < 0 || *seconds * 60 > kMaxWaitFrames) {
            return failure("'wait' takes a number of seconds from 0 to a day");
        }
        // Rounds to the nearest frame at 60 a second: 0.5 gives 30, 0.01 (0.6 of a frame) gives 1,
        // and 0.008 (0.48) gives 0.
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
        // Names are tried before numbers. `key back` and `key 6` give the same step.
        if (w[1] == "back") {
            return {KeyStep{kBackKeyCode, std::nullopt}, {}};
        }
        if (const auto focus = focusKey(w[1])) {
            return {KeyStep{0, focus}, {}};
        }
        const auto code = wholeNumber(w[1]);
        // The upper bound also keeps the cast to int below from losing anything.
        if (!code || *code < 0 || *code > 100000) {
            return failure(
                "'key' takes 'back', 'left', 'right', 'up', 'down', 'enter' or a key code from 0 "
                "to 100000");
        }
        return {KeyStep{static_cast<int>(*code), std::nullopt}, {}};
    }
    return failure("unknown command '" + std::string(verb) + "'");
}

}  // namespace driver

/*
 * Hands out steps one at a time, with an optional first pass that only looks for errors. Both
 * passes share the line count and the error, and an error is final: next() gives nothing after it.
 */
#include "desktop/ScriptStream.h"

#include "desktop/ScriptLineReader.h"

namespace driver {

bool ScriptStream::check() {
    const std::istream::pos_type start = in_.tellg();
    if (start == std::istream::pos_type(-1)) {
        in_.clear();
        return true;
    }
    while (next()) {
    }
    if (!error_.empty()) {
        return false;
    }
    // The first pass ended by setting eofbit, which is dropped before going back.
    in_.clear();
    in_.seekg(start);
    // Numbering starts over, so an error met while playing names the right line.
    number_ = 0;
    return true;
}

std::optional<ScriptStep> ScriptStream::next() {
    while (error_.empty()) {
        ++number_;
        const ScriptLineRead read = readScriptLine(in_, line_);
        if (read == ScriptLineRead::End) {
            return std::nullopt;
        }
        ParsedLine parsed = read == ScriptLineRead::TooLong ? ParsedLine{{}, tooLongLineError()}
                                                            : parseScriptLine(line_);
        if (!parsed.error.empty()) {
            error_ = "line " + std::to_string(number_) + ": " + parsed.error;
            return std::nullopt;
        }
        if (parsed.step) {
            return parsed.step;
        }
    }
    return std::nullopt;
}

}  // namespace driver

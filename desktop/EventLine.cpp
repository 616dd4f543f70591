/*
 * Builds each output line in one reused buffer and hands it to the stream in a single write.
 */
#include "desktop/EventLine.h"

#include <charconv>

#include "engine/LineText.h"

namespace driver {

void EventLineWriter::write(long frame, std::string_view channel, std::string_view text) {
    // Room for a 64-bit number, at most 20 characters with its sign, so the conversion always
    // fits.
    char number[24];
    // Frame 12, channel "log" and text "hi" give "12 log: hi".
    line_.assign(number, std::to_chars(number, number + sizeof number, frame).ptr);
    line_.append(1, ' ').append(channel).append(": ");
    if (engine::isOneLine(text)) {
        line_.append(text);
    } else {
        line_.append(engine::asOneLine(text));
    }
    line_.push_back('\n');
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

void writeEventLine(std::ostream& out, long frame, std::string_view channel,
                    std::string_view text) {
    EventLineWriter(out).write(frame, channel, text);
}

}  // namespace driver

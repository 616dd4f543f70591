/*
 * Takes script text byte by byte from the stream's buffer until a newline, the end or the size
 * limit.
 */
#include "desktop/ScriptLineReader.h"

namespace driver {

ScriptLineRead readScriptLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) {
        return ScriptLineRead::End;
    }
    for (;;) {
        const auto next = buffer->sbumpc();
        if (next == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline still counts; the call after it reports End.
            return line.empty() ? ScriptLineRead::End : ScriptLineRead::Line;
        }
        if (next == '\n') {
            return ScriptLineRead::Line;
        }
        // Tested after the newline, so exactly 4096 bytes and a newline pass.
        if (line.size() == kMaxScriptLineBytes) {
            return ScriptLineRead::TooLong;
        }
        line += std::char_traits<char>::to_char_type(next);
    }
}

std::string tooLongLineError() {
    return "longer than " + std::to_string(kMaxScriptLineBytes) + " bytes";
}

}  // namespace driver

#pragma once

#include <ostream>
#include <string_view>

namespace driver {

// Writes one "<frame> <channel>: <text>" line, the driver's output format. Programs read it a
// line at a time, so the text has its control characters escaped: one event is always one line,
// whatever a file name or a particle key held.
void writeEventLine(std::ostream& out, long frame, std::string_view channel, std::string_view text);

}  // namespace driver

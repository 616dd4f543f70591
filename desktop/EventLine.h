#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace driver {

// Writes "<frame> <channel>: <text>" lines, the driver's output format. Programs read it a line
// at a time, so the text has its control characters escaped: one event is always one line,
// whatever a file name or a particle key held. Each line is put together in a buffer kept from
// line to line and written at once: a flood of taps writes millions.
class EventLineWriter {
  public:
    explicit EventLineWriter(std::ostream& out) : out_(out) {}
    void write(long frame, std::string_view channel, std::string_view text);

  private:
    std::ostream& out_;
    std::string line_;
};

// One such line.
void writeEventLine(std::ostream& out, long frame, std::string_view channel, std::string_view text);

}  // namespace driver

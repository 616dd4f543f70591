#pragma once

#include <istream>
#include <optional>
#include <string>

#include "desktop/Script.h"

namespace driver {

// A script read one step at a time, so that its length costs no memory.
class ScriptStream {
  public:
    explicit ScriptStream(std::istream& in) : in_(in) {}

    // Reads the whole script once for a malformed line, so that a window never opens for a bad
    // one, then starts again from its first line. A stream that cannot start again (a pipe) is
    // checked as it plays. False when a line is malformed (error() says which).
    bool check();
    // The next step; none at the end or at a malformed line.
    std::optional<ScriptStep> next();
    // "line N: why" for the first malformed line; empty while there is none.
    const std::string& error() const { return error_; }

  private:
    std::istream& in_;
    std::string line_;
    long number_ = 0;
    std::string error_;
};

}  // namespace driver

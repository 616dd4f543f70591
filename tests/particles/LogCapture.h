#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace engine::particles {

// Collects the engine's log lines while alive, so tests can count and read them.
class LogCapture {
  public:
    LogCapture() {
        engine::setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogCapture() { engine::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
};

}  // namespace engine::particles

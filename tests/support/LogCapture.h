/*
 * Gathers log lines in memory so that a test can look at them afterwards. The constructor installs
 * a sink that appends to the list, the destructor puts an empty one in its place, and one mutex
 * guards the list for writers and readers.
 */
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace testing_support {

// Collects the engine's log lines while it lives (one capture at a time), from any thread.
class LogCapture {
  public:
    LogCapture() {
        // The sink holds this pointer, so the object must stay where it is; deleting the copy
        // operations also rules out moves.
        engine::setLogSink([this](std::string_view line) {
            const std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    ~LogCapture() { engine::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        const std::lock_guard lock(mutex_);
        return lines_;
    }
    long countContaining(std::string_view text) const {
        const std::lock_guard lock(mutex_);
        long count = 0;
        for (const std::string& line : lines_) {
            // Counts lines, not occurrences: a line with the text twice adds one.
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace testing_support

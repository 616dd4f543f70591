#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Receives every finished log line (no trailing newline).
using LogSink = std::function<void(std::string_view line)>;

// printf-style log line through the engine's log sink; standard error when no engine runs.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A line already formatted, through the same sink.
void logLine(std::string_view line);

// Installs the sink of the process log; an empty sink restores standard error.
void setLogSink(LogSink sink);

}  // namespace engine

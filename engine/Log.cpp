#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/LineText.h"

namespace engine {
namespace {

// The process log is the one piece of engine state that must exist before anything else does.
LogSink& sink() {
    static LogSink installed;
    return installed;
}

}  // namespace

void setLogSink(LogSink newSink) {
    sink() = std::move(newSink);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) {
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    }
    va_end(args);
    logLine(line);
}

void logLine(std::string_view line) {
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", asOneLine(line).c_str());
    }
}

}  // namespace engine

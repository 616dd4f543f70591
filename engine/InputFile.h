#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Why the thing at `path` is not a regular file that can be read ("no such file", "a
// directory", "a named pipe", ...); nullopt when it is one. Opening a named pipe blocks until
// someone writes to it, and a device may never end, so outside files are checked before they
// are opened.
std::optional<std::string> notARegularFile(const std::string& path);

struct FileBytes {
    std::vector<std::uint8_t> bytes;
    std::string problem;  // empty when the whole file was read
};

// The whole of a regular file of at most `maxBytes` bytes. Anything else is refused without
// blocking: a pipe is never waited on, a larger file never read.
FileBytes readRegularFile(const std::string& path, std::uintmax_t maxBytes);

}  // namespace engine

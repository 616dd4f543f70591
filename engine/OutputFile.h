#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Writes `bytes` as the whole of the file at `path`; empty when every byte reached the file and
// it closed cleanly, else why not (a full disk shows only when the buffer is flushed).
std::string writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine::particles {

// Inflates a gzip (or zlib) stream. Damaged or truncated data, or output beyond maxSize bytes,
// gives nullopt.
std::optional<std::vector<std::uint8_t>> inflateGzip(std::span<const std::uint8_t> compressed,
                                                     std::size_t maxSize);

}  // namespace engine::particles

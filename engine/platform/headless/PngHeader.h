#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/Geometry.h"

namespace engine::headless {

// Width and height from a PNG signature and IHDR chunk; nullopt when they are not there.
std::optional<Size> readPngSize(std::span<const std::uint8_t> bytes);
std::optional<Size> readPngFileSize(const std::string& path);

}  // namespace engine::headless

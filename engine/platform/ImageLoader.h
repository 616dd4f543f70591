#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/platform/Texture.h"

namespace engine {

// Turns picture files into backend textures. Returns null when the file is missing or unreadable;
// the texture cache writes the log line.
class ImageLoader {
  public:
    virtual ~ImageLoader() = default;
    virtual std::unique_ptr<Texture> loadFile(const std::string& path) = 0;
    virtual std::unique_ptr<Texture> loadPngBytes(std::span<const std::uint8_t> bytes) = 0;
    // A 2×2 opaque white texture, used where a particle file names no picture.
    virtual std::unique_ptr<Texture> makeWhiteTexture() = 0;
};

}  // namespace engine

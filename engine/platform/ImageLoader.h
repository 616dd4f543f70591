#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/platform/Texture.h"

namespace engine {

// A loader's answer: a texture, or none and why (the texture cache writes it in its log line).
struct LoadedPicture {
    std::unique_ptr<Texture> texture;
    std::string problem;
};

// Turns picture files into backend textures. Every backend loads and refuses the same pictures:
// the ones that checkPng accepts.
class ImageLoader {
  public:
    virtual ~ImageLoader() = default;
    virtual LoadedPicture loadFile(const std::string& path) = 0;
    virtual LoadedPicture loadPngBytes(std::span<const std::uint8_t> bytes) = 0;
    // A 2×2 opaque white texture, used where a particle file names no picture.
    virtual std::unique_ptr<Texture> makeWhiteTexture() = 0;
};

}  // namespace engine

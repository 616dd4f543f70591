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
    // How many times smaller on each side the texture is than the file's picture.
    int reduction = 1;
};

// Turns picture files into backend textures. Every backend loads and refuses the same pictures:
// the ones that checkPng accepts, made smaller as pictureReductionFor says so that they fit in
// `roomPixels`, and refused (kNoRoomForPicture) when they cannot fit.
class ImageLoader {
  public:
    virtual ~ImageLoader() = default;
    virtual LoadedPicture loadFile(const std::string& path, std::uint64_t roomPixels) = 0;
    virtual LoadedPicture loadPngBytes(std::span<const std::uint8_t> bytes,
                                       std::uint64_t roomPixels) = 0;
    // A 2×2 opaque white texture, used where a particle file names no picture.
    virtual std::unique_ptr<Texture> makeWhiteTexture() = 0;
    // Whether the file at `path` is still on its way (a browser streams pictures in behind the
    // title; a window decodes a picture larger than any the game draws on another thread, within
    // `roomPixels`): a screen that draws it waits. Other files on a disk are there or missing,
    // never coming.
    virtual bool isArriving(const std::string& /*path*/, std::uint64_t /*roomPixels*/) const {
        return false;
    }
    // The pixels decoded ahead for `path` and held until it is loaded (0 for a picture that is
    // only on its way): the texture budget counts them meanwhile.
    virtual std::uint64_t pixelsHeldAhead(const std::string& /*path*/) const { return 0; }
};

}  // namespace engine

#pragma once

#include "engine/platform/ImageLoader.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace engine::sdl {

class PicturePrefetch;

// Bytes that checkPng accepted, decoded with SDL2_image; null if the decoder still fails.
SurfaceHandle decodeCheckedPng(std::span<const std::uint8_t> bytes);

// Decodes pictures with SDL2_image into 32-bit textures with alpha of one renderer, in the
// channel order it prefers, smoothly scaled and alpha-blended. Only pictures that checkPng
// accepts reach the decoder. Silent on failure: the texture cache names the file.

class SdlImageLoader final : public ImageLoader {
  public:
    // Pictures already decoded by `prefetch` (may be null) are only uploaded.
    SdlImageLoader(SDL_Renderer& renderer, PicturePrefetch* prefetch = nullptr);

    LoadedPicture loadFile(const std::string& path, std::uint64_t roomPixels) override;
    LoadedPicture loadPngBytes(std::span<const std::uint8_t> bytes,
                               std::uint64_t roomPixels) override;
    std::unique_ptr<Texture> makeWhiteTexture() override;
    bool isArriving(const std::string& path) const override;

  private:
    LoadedPicture upload(SurfaceHandle decoded);
    // `decoded`, the file's picture of `filePixels` already made `reducedBy` times smaller,
    // reduced further first when it does not fit `roomPixels`.
    LoadedPicture uploadWithin(SurfaceHandle decoded, Size filePixels, int reducedBy,
                               std::uint64_t roomPixels);

    SDL_Renderer& renderer_;
    PicturePrefetch* prefetch_;
    Uint32 textureFormat_ = SDL_PIXELFORMAT_RGBA32;
};

}  // namespace engine::sdl

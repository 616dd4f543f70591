#pragma once

#include <string>

#include "engine/platform/ImageLoader.h"
#include "engine/platform/PngCheck.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace engine::sdl {

class PicturePrefetch;

// Bytes that checkPng accepted, decoded with SDL2_image; null if the decoder still fails.
SurfaceHandle decodeCheckedPng(std::span<const std::uint8_t> bytes);

// How many times smaller the picture that the first bytes of `bytes` state is drawn with
// `roomPixels` left (pictureReductionFor); 1 when they state none, for the check to say why.
int statedReduction(std::span<const std::uint8_t> bytes, std::uint64_t roomPixels);

struct ReducedSurface {
    SurfaceHandle surface;  // RGBA, when the verdict is good and SDL could make it
    PngVerdict verdict;
};

// A PNG checked and decoded `reduction` (a power of two from 2 to kMaxPictureReduction) times
// smaller on each side in one pass (decodeReducedPng), without its whole picture ever being held.
ReducedSurface decodeReducedSurface(std::span<const std::uint8_t> bytes, int reduction);

struct DecodedPng {
    SurfaceHandle surface;  // null when the picture is refused or cannot be decoded
    Size filePixels;        // the file's picture, when it is not refused
    std::string problem;    // why there is no surface
};

// A PNG checked and decoded `reduction` (a power of two up to kMaxPictureReduction) times
// smaller on each side: with SDL2_image as it is, or in one pass when smaller.
DecodedPng decodePng(std::span<const std::uint8_t> bytes, int reduction);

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
    bool isArriving(const std::string& path, std::uint64_t roomPixels) const override;
    std::uint64_t pixelsHeldAhead(const std::string& path) const override;

  private:
    LoadedPicture load(std::span<const std::uint8_t> bytes, std::uint64_t roomPixels);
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

#pragma once

#include "engine/platform/ImageLoader.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace engine::sdl {

// Decodes pictures with SDL2_image into RGBA textures of one renderer, smoothly scaled and
// alpha-blended. Silent on failure: the texture cache names the file.
class SdlImageLoader final : public ImageLoader {
  public:
    explicit SdlImageLoader(SDL_Renderer& renderer) : renderer_(renderer) {}

    std::unique_ptr<Texture> loadFile(const std::string& path) override;
    std::unique_ptr<Texture> loadPngBytes(std::span<const std::uint8_t> bytes) override;
    std::unique_ptr<Texture> makeWhiteTexture() override;

  private:
    std::unique_ptr<Texture> upload(SurfaceHandle decoded);

    SDL_Renderer& renderer_;
};

}  // namespace engine::sdl

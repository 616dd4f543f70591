#pragma once

#include "engine/platform/Texture.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace engine::sdl {

// A picture uploaded to one SDL renderer; only that renderer draws it.
class SdlTexture final : public Texture {
  public:
    SdlTexture(TextureHandle texture, Size pixelSize)
        : Texture(pixelSize), texture_(std::move(texture)) {}

    SDL_Texture* handle() const { return texture_.get(); }

  private:
    TextureHandle texture_;
};

}  // namespace engine::sdl

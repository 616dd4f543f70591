#pragma once

#include "engine/platform/Texture.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace engine::sdl {

// A picture uploaded to one SDL renderer; only that renderer draws it.
class SdlTexture final : public Texture {
  public:
    SdlTexture(TextureHandle texture, Size pixelSize, bool opaque)
        : Texture(pixelSize), texture_(std::move(texture)), opaque_(opaque) {}

    SDL_Texture* handle() const { return texture_.get(); }
    // Every pixel fully opaque: drawn at full opacity, it needs no blending (a plain copy is
    // several times faster in software).
    bool opaque() const { return opaque_; }

  private:
    TextureHandle texture_;
    bool opaque_;
};

}  // namespace engine::sdl

#pragma once

#include <memory>

#include "engine/platform/Texture.h"
#include "engine/platform/sdl/EdgeRows.h"
#include "engine/platform/sdl/RotatedPicture.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace engine::sdl {

// A picture uploaded to one SDL renderer; only that renderer draws it.
class SdlTexture final : public Texture {
  public:
    SdlTexture(TextureHandle texture, Size pixelSize, bool opaque, EdgeRows edgeRows)
        : Texture(pixelSize),
          texture_(std::move(texture)),
          opaque_(opaque),
          edgeRows_(std::move(edgeRows)) {}

    SDL_Texture* handle() const { return texture_.get(); }
    // Every pixel fully opaque: drawn at full opacity, it needs no blending (a plain copy is
    // several times faster in software).
    bool opaque() const { return opaque_; }
    // The picture as the software renderer draws it turned; made when first drawn so, and
    // gone with the texture.
    // Its top and bottom rows softened, for the bars of a letterbox when it is a backdrop.
    const EdgeRows& edgeRows() const { return edgeRows_; }
    RotatedPicture& rotated() const {
        if (!rotated_) {
            rotated_ = std::make_unique<RotatedPicture>();
        }
        return *rotated_;
    }

  private:
    TextureHandle texture_;
    bool opaque_;
    EdgeRows edgeRows_;
    mutable std::unique_ptr<RotatedPicture> rotated_;
};

}  // namespace engine::sdl

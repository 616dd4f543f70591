#pragma once

#include "engine/Geometry.h"

namespace engine {

// A decoded picture as the backend holds it. The headless backend knows only its size.
class Texture {
  public:
    explicit Texture(Size pixelSize) : pixelSize_(pixelSize) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    Size pixelSize() const { return pixelSize_; }
    // Pixels per design unit of the pack the picture came from (2 for the 2x pack).
    float density() const { return density_; }
    // Set once by the texture cache that loaded the picture.
    void setDensity(float density) { density_ = density; }
    // The size in design units: the same whichever pack drew the picture.
    Size size() const { return {pixelSize_.width / density_, pixelSize_.height / density_}; }

  private:
    Size pixelSize_;
    float density_ = 1;
};

}  // namespace engine

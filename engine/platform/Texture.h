#pragma once

#include "engine/Geometry.h"

namespace engine {

// A decoded picture as the backend holds it. The headless backend knows only its size.
class Texture {
  public:
    explicit Texture(Size pixelSize) : size_(pixelSize) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    Size size() const { return size_; }

  private:
    Size size_;
};

}  // namespace engine

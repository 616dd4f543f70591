#pragma once

#include "engine/Geometry.h"

namespace engine::sdl {

// The view's picture fitted into the output: scaled uniformly to the largest size that fits,
// centred, black bars on the two other sides. Both spaces are pixels with the origin top left.
class Letterbox {
  public:
    Letterbox(Size content, Size output);

    float scale() const { return scale_; }
    // Where the content lies in the output.
    Rect area() const { return {offset_, {content_.width * scale_, content_.height * scale_}}; }
    Vec2 toOutput(Vec2 contentPoint) const { return offset_ + contentPoint * scale_; }
    Vec2 toContent(Vec2 outputPoint) const { return (outputPoint - offset_) * (1.0f / scale_); }

  private:
    Size content_;
    float scale_ = 1;
    Vec2 offset_;
};

}  // namespace engine::sdl

#pragma once

#include <memory>
#include <string>

#include "engine/Geometry.h"

namespace engine {

// How the design resolution is fitted to the screen. The numeric values are the ones callers
// pass around.
enum class ResolutionPolicy : int {
    FixedHeight = 3,  // visible height = design height; width follows the aspect ratio
    FixedWidth = 4,   // visible width = design width; height follows the aspect ratio
};

// The view the platform draws into: its frame in pixels and the design space fitted to it.
class GLView {
  public:
    GLView(std::string name, Size frameSize);

    const std::string& name() const { return name_; }
    Size frameSize() const { return frameSize_; }
    void setFrameSize(Size frameSize);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size designResolutionSize() const { return designSize_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }

    // The part of the design space that is on screen; its origin is (0, 0).
    Size visibleSize() const { return designSize_; }
    Vec2 visibleOrigin() const { return {}; }
    // Pixels per design unit, the same on both axes.
    float scale() const { return scale_; }

    // View pixels (origin top left) to design units (origin bottom left) and back.
    Vec2 viewToDesign(Vec2 viewPoint) const;
    Vec2 designToView(Vec2 designPoint) const;

  private:
    void fit();

    std::string name_;
    Size frameSize_;
    Size requestedDesignSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::FixedHeight;
    float scale_ = 1;
};

}  // namespace engine

/*
 * Fits a requested design space to the pixel frame and converts points between the two. Both
 * setters end in fit(), which derives the scale and visible size the conversions rely on.
 */
#include "engine/GLView.h"

#include <cmath>

namespace engine {

GLView::GLView(std::string name, Size frameSize)
    : name_(std::move(name)),
      frameSize_(frameSize),
      requestedDesignSize_(frameSize),
      designSize_(frameSize) {}

void GLView::setFrameSize(Size frameSize) {
    frameSize_ = frameSize;
    fit();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    requestedDesignSize_ = {width, height};
    policy_ = policy;
    fit();
}

void GLView::fit() {
    const Size frame = frameSize_;
    const Size design = requestedDesignSize_;
    // An empty frame or design gives no usable ratio; scale 1 keeps the conversions from dividing
    // by zero.
    if (frame.width <= 0 || frame.height <= 0 || design.width <= 0 || design.height <= 0) {
        scale_ = 1;
        designSize_ = design;
        return;
    }
    // Single precision on purpose: the visible width must come out as the platform computes it.
    if (policy_ == ResolutionPolicy::FixedHeight) {
        // Frame 1920x1080 with design 960x640 gives scale 1.6875 and width 1137.8, rounded up to
        // 1138 so the design space covers the last pixels.
        scale_ = frame.height / design.height;
        designSize_ = {std::ceil(frame.width / scale_), design.height};
    } else {
        scale_ = frame.width / design.width;
        designSize_ = {design.width, std::ceil(frame.height / scale_)};
    }
}

Vec2 GLView::viewToDesign(Vec2 viewPoint) const {
    return {viewPoint.x / scale_, (frameSize_.height - viewPoint.y) / scale_};
}

Vec2 GLView::designToView(Vec2 designPoint) const {
    return {designPoint.x * scale_, frameSize_.height - designPoint.y * scale_};
}

}  // namespace engine

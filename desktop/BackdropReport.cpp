/*
 * Passes each call on to the wrapped renderer unchanged, noting on the way the latest backdrop's
 * file and the alpha of the latest full-view fill. beginFrame clears both notes, the drawing calls
 * set them, and endFrame compares them with the pair last reported, calling the listener only when
 * either differs.
 */
#include "desktop/BackdropReport.h"

#include <utility>

namespace driver {

BackdropReport::BackdropReport(engine::Renderer& drawing, Listener listener)
    : drawing_(drawing), listener_(std::move(listener)) {}

void BackdropReport::beginFrame(const engine::FrameGeometry& geometry) {
    file_.clear();
    cover_ = 0;
    drawing_.beginFrame(geometry);
}

void BackdropReport::drawTexture(const engine::Texture& texture,
                                 const engine::AffineTransform& toDesign, std::uint8_t opacity) {
    drawing_.drawTexture(texture, toDesign, opacity);
}

void BackdropReport::drawBackdrop(const engine::Texture& texture,
                                  const engine::AffineTransform& toDesign, std::uint8_t opacity,
                                  const std::string& file) {
    file_ = file;
    drawing_.drawBackdrop(texture, toDesign, opacity, file);
}

void BackdropReport::drawTriangles(const engine::Texture& texture,
                                   std::span<const engine::ColoredVertex> vertices,
                                   std::span<const int> indices, engine::BlendMode blend) {
    drawing_.drawTriangles(texture, vertices, indices, blend);
}

void BackdropReport::fillView(engine::Color4B color) {
    cover_ = color.a;
    drawing_.fillView(color);
}

void BackdropReport::endFrame() {
    drawing_.endFrame();
    // Without reported_, a first frame with no backdrop and no cover would equal the initial pair
    // and go unreported. The listener runs after the wrapped renderer has ended its frame.
    if (reported_ && file_ == reportedFile_ && cover_ == reportedCover_) {
        return;
    }
    reported_ = true;
    reportedFile_ = file_;
    reportedCover_ = cover_;
    listener_(file_, cover_);
}

}  // namespace driver

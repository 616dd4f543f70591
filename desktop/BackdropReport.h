#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/Renderer.h"

namespace driver {

// Draws through another renderer and tells a listener, after each frame that changed it, which
// backdrop picture the frame showed (empty when none) and how much of it the fade through black
// covered (0 to 255). The page around the browser's canvas continues that backdrop itself.
class BackdropReport final : public engine::Renderer {
  public:
    using Listener = std::function<void(const std::string& file, std::uint8_t cover)>;
    BackdropReport(engine::Renderer& drawing, Listener listener);

    void beginFrame(const engine::FrameGeometry& geometry) override;
    void drawTexture(const engine::Texture& texture, const engine::AffineTransform& toDesign,
                     std::uint8_t opacity) override;
    void drawBackdrop(const engine::Texture& texture, const engine::AffineTransform& toDesign,
                      std::uint8_t opacity, const std::string& file) override;
    void drawTriangles(const engine::Texture& texture,
                       std::span<const engine::ColoredVertex> vertices,
                       std::span<const int> indices, engine::BlendMode blend) override;
    void fillView(engine::Color4B color) override;
    void endFrame() override;

  private:
    engine::Renderer& drawing_;
    Listener listener_;
    std::string file_;
    std::uint8_t cover_ = 0;
    bool reported_ = false;
    std::string reportedFile_;
    std::uint8_t reportedCover_ = 0;
};

}  // namespace driver

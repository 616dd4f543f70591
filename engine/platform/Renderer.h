#pragma once

#include <cstdint>
#include <span>

#include "engine/Geometry.h"
#include "engine/platform/Texture.h"

namespace engine {

enum class BlendMode { Alpha, Additive };

// One vertex of a particle batch, in design units (origin bottom left, y up).
struct ColoredVertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

// Draws in the design space of the running view; the backend maps design units to pixels.
// Callers issue draws back to front between beginFrame and endFrame.
class Renderer {
  public:
    virtual ~Renderer() = default;
    // designSize is the visible area in design units.
    virtual void beginFrame(Size designSize) = 0;
    // Draws the whole texture as a quad. `toDesign` maps the texture's own design units (its
    // size(), origin bottom left, y up) to the view's, whichever pack's pixels it holds.
    virtual void drawTexture(const Texture& texture, const AffineTransform& toDesign,
                             std::uint8_t opacity) = 0;
    virtual void drawTriangles(const Texture& texture, std::span<const ColoredVertex> vertices,
                               std::span<const int> indices, BlendMode blend) = 0;
    // Covers the whole view with one colour (the fade through black).
    virtual void fillView(Color4B color) = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine

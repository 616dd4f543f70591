#pragma once

#include <cstdint>
#include <span>
#include <string>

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

// What a frame is drawn into: the view's geometry as the director knows it. A backend draws from
// this alone.
struct FrameGeometry {
    Size visible;     // the visible area in design units
    Size frame;       // the view's frame in pixels; empty when there is no view yet
    float scale = 1;  // view pixels per design unit
};

// Draws in the design space of the running view; the backend maps design units to pixels.
// Callers issue draws back to front between beginFrame and endFrame.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const FrameGeometry& geometry) = 0;
    // Draws the whole texture as a quad. `toDesign` maps the texture's own design units (its
    // size(), origin bottom left, y up) to the view's, whichever pack's pixels it holds.
    virtual void drawTexture(const Texture& texture, const AffineTransform& toDesign,
                             std::uint8_t opacity) = 0;
    // Draws a screen's backdrop picture (its file as the sprite names it) like drawTexture; a
    // backend whose output is larger than the view continues it around the view.
    virtual void drawBackdrop(const Texture& texture, const AffineTransform& toDesign,
                              std::uint8_t opacity, const std::string& /*file*/) {
        drawTexture(texture, toDesign, opacity);
    }
    virtual void drawTriangles(const Texture& texture, std::span<const ColoredVertex> vertices,
                               std::span<const int> indices, BlendMode blend) = 0;
    // Covers the whole view, and what the backend draws around it, with one colour (the fade
    // through black).
    virtual void fillView(Color4B color) = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine

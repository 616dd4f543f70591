#pragma once

#include <vector>

#include "engine/platform/Renderer.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace engine::sdl {

// Draws the frame it is handed with an SDL renderer. Design units become view pixels through the
// view's scale and y flip; the view's pixels are then letterboxed into whatever size the output
// has now, so a resized window shows the whole picture, uniformly scaled and centred.
// Presenting is the caller's: a screenshot reads the pixels first.
class SdlRenderer final : public Renderer {
  public:
    explicit SdlRenderer(SDL_Renderer& renderer);

    void beginFrame(const FrameGeometry& geometry) override;
    void drawTexture(const Texture& texture, const AffineTransform& toDesign,
                     std::uint8_t opacity) override;
    // In a letterboxed output the backdrop goes on into the bars: mirrored beside the picture
    // (so that it meets itself at the edge); above and below, its rows nearest the edge mirrored
    // for a short way, fading into its edge row stretched.
    void drawBackdrop(const Texture& texture, const AffineTransform& toDesign, std::uint8_t opacity,
                      const std::string& file) override;
    void drawTriangles(const Texture& texture, std::span<const ColoredVertex> vertices,
                       std::span<const int> indices, BlendMode blend) override;
    void fillView(Color4B color) override;
    void endFrame() override;

  private:
    SDL_FPoint toOutput(Vec2 design) const {
        return {originX_ + pixelsPerUnit_ * design.x, originY_ - pixelsPerUnit_ * design.y};
    }
    // Upright and not mirrored: SDL copies it without turning.
    void drawUpright(const Texture& texture, std::uint8_t opacity, const SDL_FRect& target);
    // Draws the held copies, in order.
    void drawHeldCopies();
    void drawSheared(SDL_Texture* texture, Size size, const AffineTransform& toDesign,
                     std::uint8_t opacity);
    void continueIntoBar(SDL_Texture* texture, Size pixels, const SDL_FRect& picture,
                         std::uint8_t opacity);

    SDL_Renderer& renderer_;
    // Output pixels of the design origin (bottom left of the view) and per design unit.
    float originX_ = 0;
    float originY_ = 0;
    float pixelsPerUnit_ = 1;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    SDL_Rect viewArea_{};
    // The parts of the output beside the view (none when the view fills it).
    std::vector<SDL_Rect> bars_;
    // Pictures drawn far larger than the output, each a whole output of pixels to copy: held
    // until anything else is drawn, so that one an opaque picture covers is never copied.
    struct HeldCopy {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::uint8_t opacity;
        SDL_Rect texels;
        SDL_FRect target;
    };
    std::vector<HeldCopy> heldCopies_;
    std::vector<SDL_Vertex> vertices_;  // reused by every particle batch
    std::vector<int> indices_;          // a batch's triangles as software drawing needs them
    // SDL's own software renderer: it turns pictures slowly (RotatedPicture does it instead)
    // and needs large triangles split.
    bool software_ = false;
};

}  // namespace engine::sdl

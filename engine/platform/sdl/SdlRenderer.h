#pragma once

#include <variant>
#include <vector>

#include "engine/platform/Renderer.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace engine::sdl {

class SdlTexture;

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
    // for a short way, fading into its edge row softened and stretched.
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
    // Where a texture lands in output pixels, and how SDL is to copy it there.
    struct Placement {
        enum class Kind { Nothing, Sheared, Upright, Turned } kind;
        SDL_FRect target{};  // unturned
        double degrees = 0;
        bool mirrored = false;
    };
    Placement placementOf(Size size, const AffineTransform& toDesign) const;
    void drawPlaced(const Texture& texture, const AffineTransform& toDesign,
                    const Placement& placement, std::uint8_t opacity);
    // An upright picture drawn far larger than the output, in the software renderer: held as the
    // texels that show. False for any other picture.
    bool holdIfFarLarger(const Texture& texture, std::uint8_t opacity, const SDL_FRect& target);
    void drawIntoBars(const Texture& texture, const AffineTransform& toDesign,
                      std::uint8_t opacity);
    // The output pixels an upright picture touches, whole.
    SDL_FRect wholePixelsAround(Size size, const AffineTransform& toDesign) const;
    // The same picture stretched out to cover them (an upright one; any other as it is).
    AffineTransform outToWholePixels(Size size, const AffineTransform& toDesign) const;
    void drawTrianglesNow(const Texture& texture, std::span<const ColoredVertex> vertices,
                          std::span<const int> indices, BlendMode blend);
    void fillViewNow(Color4B color);
    // Draws the held draws, in order.
    void drawHeld();
    void drawSheared(SDL_Texture* texture, Size size, const AffineTransform& toDesign,
                     std::uint8_t opacity);
    void continueIntoBar(const SdlTexture& texture, const SDL_FRect& picture, std::uint8_t opacity);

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
    // A picture drawn far larger than the output is a whole output of pixels to copy. From the
    // first one on, the frame's draws are held until it ends, so that none an opaque one
    // covering the view hides is ever drawn; the rest are drawn in order.
    struct FarLargerCopy {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::uint8_t opacity;
        SDL_Rect texels;
        SDL_FRect target;
    };
    struct HeldSprite {
        const Texture* texture;
        AffineTransform toDesign;
        std::uint8_t opacity;
    };
    // A backdrop's continuation into the bars: outside the view, so never hidden.
    struct HeldBars : HeldSprite {};
    struct HeldTriangles {
        const Texture* texture;
        std::size_t firstVertex, vertexCount, firstIndex, indexCount;  // in the held batches
        BlendMode blend;
    };
    struct HeldFill {
        Color4B color;
    };
    using HeldDraw = std::variant<FarLargerCopy, HeldSprite, HeldBars, HeldTriangles, HeldFill>;
    // Whether the draw reaches only the view, where an opaque picture covering it hides it.
    bool staysInView(const HeldDraw& draw) const;
    std::vector<HeldDraw> held_;
    std::vector<ColoredVertex> heldVertices_;
    std::vector<int> heldIndices_;
    std::vector<SDL_Vertex> vertices_;  // reused by every particle batch
    std::vector<int> indices_;          // a batch's triangles as software drawing needs them
    // SDL's own software renderer: it turns pictures slowly (RotatedPicture does it instead)
    // and needs large triangles split.
    bool software_ = false;
};

}  // namespace engine::sdl

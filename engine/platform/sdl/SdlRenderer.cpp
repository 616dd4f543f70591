#include "engine/platform/sdl/SdlRenderer.h"

#include <cmath>
#include <numbers>

#include "engine/platform/sdl/Letterbox.h"
#include "engine/platform/sdl/SdlTexture.h"
#include "engine/platform/sdl/SoftwareTriangles.h"
#include "engine/platform/sdl/VisiblePart.h"

namespace engine::sdl {
namespace {

// Textures reach this renderer only from the loader built on the same SDL renderer.
SDL_Texture* handleOf(const Texture& texture) {
    return static_cast<const SdlTexture&>(texture).handle();
}

// Sets how a sprite of the texture at this opacity is drawn, and returns its handle.
SDL_Texture* prepareSprite(const Texture& texture, std::uint8_t opacity) {
    const auto& sdlTexture = static_cast<const SdlTexture&>(texture);
    SDL_Texture* handle = sdlTexture.handle();
    const bool blend = opacity < 255 || !sdlTexture.opaque();
    SDL_SetTextureBlendMode(handle, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return handle;
}

constexpr float kRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;
// Beyond the top and bottom edges of a backdrop, this share of its height shows mirrored in
// slices, solid for the first share of them, then fading into the edge row continued.
constexpr float kMirrorShare = 0.04f;
constexpr float kMirrorSolidShare = 0.35f;
constexpr int kMirrorSlices = 8;
// Below this relative size a rotation or a shear is rounding noise.
constexpr float kAxisTolerance = 1e-6f;

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer& renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void SdlRenderer::beginFrame(const FrameGeometry& geometry) {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(&renderer_, &outputWidth, &outputHeight);
    const Size output{static_cast<float>(outputWidth), static_cast<float>(outputHeight)};
    const bool hasView = geometry.frame.width > 0 && geometry.frame.height > 0;
    const Letterbox letterbox(hasView ? geometry.frame : output, output);
    const Rect area = letterbox.area();
    pixelsPerUnit_ = geometry.scale * letterbox.scale();
    originX_ = area.origin.x;
    originY_ = area.origin.y + area.size.height;
    viewArea_ = {static_cast<int>(std::lround(area.minX())),
                 static_cast<int>(std::lround(area.minY())),
                 static_cast<int>(std::lround(area.size.width)),
                 static_cast<int>(std::lround(area.size.height))};

    outputWidth_ = outputWidth;
    outputHeight_ = outputHeight;
    const int viewRight = viewArea_.x + viewArea_.w;
    const int viewBottom = viewArea_.y + viewArea_.h;
    bars_.clear();
    for (const SDL_Rect& bar :
         {SDL_Rect{0, 0, outputWidth, viewArea_.y},
          SDL_Rect{0, viewBottom, outputWidth, outputHeight - viewBottom},
          SDL_Rect{0, viewArea_.y, viewArea_.x, viewArea_.h},
          SDL_Rect{viewRight, viewArea_.y, outputWidth - viewRight, viewArea_.h}}) {
        if (bar.w > 0 && bar.h > 0) {
            bars_.push_back(bar);
        }
    }

    heldCopies_.clear();
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
    SDL_RenderClear(&renderer_);
    // Clipping guards the bars of a letterbox; a view filling the output has none, and every
    // draw would pay for the scissor test for nothing.
    if (!bars_.empty()) {
        SDL_RenderSetClipRect(&renderer_, &viewArea_);
    }
}

void SdlRenderer::drawBackdrop(const Texture& texture, const AffineTransform& toDesign,
                               std::uint8_t opacity, const std::string& /*file*/) {
    const SDL_FPoint bottomLeft = toOutput(toDesign.apply({0, 0}));
    const SDL_FPoint topRight =
        toOutput(toDesign.apply({texture.size().width, texture.size().height}));
    const SDL_FRect picture{bottomLeft.x, topRight.y, topRight.x - bottomLeft.x,
                            bottomLeft.y - topRight.y};
    drawHeldCopies();  // before the clip changes
    // Only an upright picture has edges that line up with the bars.
    const bool upright = toDesign.b == 0 && toDesign.c == 0;
    if (!bars_.empty() && upright && picture.w > 0 && picture.h > 0) {
        SDL_Texture* handle = handleOf(texture);
        // Blended: the mirrored rows fade out.
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(handle, opacity);
        for (const SDL_Rect& bar : bars_) {
            SDL_RenderSetClipRect(&renderer_, &bar);
            continueIntoBar(handle, texture.pixelSize(), picture, opacity);
        }
        SDL_RenderSetClipRect(&renderer_, &viewArea_);
    }
    drawTexture(texture, toDesign, opacity);
}

void SdlRenderer::continueIntoBar(SDL_Texture* texture, Size pixels, const SDL_FRect& picture,
                                  std::uint8_t opacity) {
    const float outputWidth = static_cast<float>(outputWidth_);
    const float outputHeight = static_cast<float>(outputHeight_);
    const int width = static_cast<int>(pixels.width);
    const int height = static_cast<int>(pixels.height);
    const SDL_Rect topRow{0, 0, width, 1};
    const SDL_Rect bottomRow{0, height - 1, width, 1};
    const float pictureBottom = picture.y + picture.h;
    const float texelsPerPixel = pixels.height / picture.h;
    // The rows nearest an edge, mirrored across it in slices that fade out; `towards` is -1 for
    // the top edge, 1 for the bottom one.
    const auto mirrorPast = [&](float left, float room, int towards, SDL_RendererFlip flip) {
        const float band = std::min(room, kMirrorShare * picture.h);
        const float slice = band / kMirrorSlices;
        const auto mirrored = static_cast<SDL_RendererFlip>(flip | SDL_FLIP_VERTICAL);
        for (int i = 0; i < kMirrorSlices; ++i) {
            const float fromEdge = static_cast<float>(i) * slice;
            const float t = (static_cast<float>(i) + 0.5f) / kMirrorSlices;
            const float alpha = t <= kMirrorSolidShare ? 1 : (1 - t) / (1 - kMirrorSolidShare);
            const int near = static_cast<int>(std::lround(fromEdge * texelsPerPixel));
            const int far = std::max(
                near + 1, static_cast<int>(std::lround((fromEdge + slice) * texelsPerPixel)));
            const SDL_Rect rows = towards < 0 ? SDL_Rect{0, near, width, far - near}
                                              : SDL_Rect{0, height - far, width, far - near};
            const SDL_FRect target{
                left, towards < 0 ? picture.y - fromEdge - slice : pictureBottom + fromEdge,
                picture.w, slice};
            SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(opacity * alpha + 0.5f));
            SDL_RenderCopyExF(&renderer_, texture, &rows, &target, 0, nullptr, mirrored);
        }
        SDL_SetTextureAlphaMod(texture, opacity);
    };
    // Copies side by side, every other one mirrored, from the output's left edge to its right.
    const int first = static_cast<int>(std::floor(-picture.x / picture.w));
    const int last = static_cast<int>(std::floor((outputWidth - picture.x) / picture.w));
    for (int copy = first; copy <= last; ++copy) {
        const float left = picture.x + static_cast<float>(copy) * picture.w;
        const SDL_RendererFlip flip = copy % 2 != 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
        const SDL_FRect beside{left, picture.y, picture.w, picture.h};
        const SDL_FRect above{left, 0, picture.w, picture.y};
        const SDL_FRect below{left, pictureBottom, picture.w, outputHeight - pictureBottom};
        if (copy != 0) {
            SDL_RenderCopyExF(&renderer_, texture, nullptr, &beside, 0, nullptr, flip);
        }
        if (above.h > 0) {
            SDL_RenderCopyExF(&renderer_, texture, &topRow, &above, 0, nullptr, flip);
            mirrorPast(left, above.h, -1, flip);
        }
        if (below.h > 0) {
            SDL_RenderCopyExF(&renderer_, texture, &bottomRow, &below, 0, nullptr, flip);
            mirrorPast(left, below.h, 1, flip);
        }
    }
}

void SdlRenderer::drawTexture(const Texture& texture, const AffineTransform& toDesign,
                              std::uint8_t opacity) {
    SDL_Texture* handle = prepareSprite(texture, opacity);
    const Size size = texture.size();
    // Output pixels per texel along the texture's rows (u) and down its columns (t).
    const Vec2 u{pixelsPerUnit_ * toDesign.a, -pixelsPerUnit_ * toDesign.b};
    const Vec2 t{-pixelsPerUnit_ * toDesign.c, pixelsPerUnit_ * toDesign.d};
    const float uLength2 = u.x * u.x + u.y * u.y;
    const float tLength2 = t.x * t.x + t.y * t.y;
    if (uLength2 == 0 || tLength2 == 0) {
        return;  // scaled to nothing
    }
    const float dot = u.x * t.x + u.y * t.y;
    if (dot * dot > kAxisTolerance * uLength2 * tLength2) {
        drawHeldCopies();
        drawSheared(handle, size, toDesign, opacity);
        return;
    }
    SDL_SetTextureAlphaMod(handle, opacity);
    const SDL_FPoint centre = toOutput(toDesign.apply({size.width / 2, size.height / 2}));
    const float width = std::sqrt(uLength2) * size.width;
    const float height = std::sqrt(tLength2) * size.height;
    const SDL_FRect target{centre.x - width / 2, centre.y - height / 2, width, height};
    const bool mirrored = u.x * t.y - u.y * t.x < 0;
    if (!mirrored && u.x > 0 && u.y * u.y <= kAxisTolerance * uLength2) {
        drawUpright(texture, opacity, target);
        return;
    }
    drawHeldCopies();
    const double degrees = std::atan2(u.y, u.x) * kRadiansToDegrees;
    if (software_ && !mirrored &&
        static_cast<const SdlTexture&>(texture).rotated().draw(renderer_, *handle, target, degrees,
                                                               opacity)) {
        return;
    }
    SDL_RenderCopyExF(&renderer_, handle, nullptr, &target, degrees, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void SdlRenderer::drawUpright(const Texture& texture, std::uint8_t opacity,
                              const SDL_FRect& target) {
    SDL_Texture* handle = handleOf(texture);
    const SDL_Rect output{0, 0, outputWidth_, outputHeight_};
    if (!software_ || !isDrawnFarLargerThanOutput(texture.pixelSize(), target, output)) {
        drawHeldCopies();
        SDL_RenderCopyF(&renderer_, handle, nullptr, &target);
        return;
    }
    const SDL_Rect visible = bars_.empty() ? output : viewArea_;
    const auto part = visiblePartOf(texture.pixelSize(), target, visible);
    if (!part) {
        return;
    }
    // SDL truncates the target's place and size: a pixel to spare on the far sides.
    const SDL_FRect& at = part->target;
    const bool covers = at.x <= static_cast<float>(visible.x) &&
                        at.y <= static_cast<float>(visible.y) &&
                        at.x + at.w >= static_cast<float>(visible.x + visible.w + 1) &&
                        at.y + at.h >= static_cast<float>(visible.y + visible.h + 1);
    if (covers && opacity == 255 && static_cast<const SdlTexture&>(texture).opaque()) {
        heldCopies_.clear();  // all hidden beneath it
    }
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(handle, &blend);
    heldCopies_.push_back({handle, blend, opacity, part->texels, part->target});
}

void SdlRenderer::drawHeldCopies() {
    for (const HeldCopy& copy : heldCopies_) {
        SDL_SetTextureBlendMode(copy.texture, copy.blend);
        SDL_SetTextureAlphaMod(copy.texture, copy.opacity);
        SDL_RenderCopyF(&renderer_, copy.texture, &copy.texels, &copy.target);
    }
    heldCopies_.clear();
}

void SdlRenderer::drawSheared(SDL_Texture* texture, Size size, const AffineTransform& toDesign,
                              std::uint8_t opacity) {
    static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    const SDL_Color tint{255, 255, 255, opacity};
    const SDL_Vertex quad[4] = {
        {toOutput(toDesign.apply({0, 0})), tint, {0, 1}},
        {toOutput(toDesign.apply({size.width, 0})), tint, {1, 1}},
        {toOutput(toDesign.apply({size.width, size.height})), tint, {1, 0}},
        {toOutput(toDesign.apply({0, size.height})), tint, {0, 0}},
    };
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(&renderer_, texture, quad, 4, kQuadIndices, 6);
}

void SdlRenderer::drawTriangles(const Texture& texture, std::span<const ColoredVertex> vertices,
                                std::span<const int> indices, BlendMode blend) {
    if (vertices.empty() || indices.empty()) {
        return;
    }
    drawHeldCopies();
    vertices_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const ColoredVertex& v = vertices[i];
        vertices_[i] = {toOutput(v.position),
                        {v.color.r, v.color.g, v.color.b, v.color.a},
                        {v.texCoord.x, v.texCoord.y}};
    }
    indices_.assign(indices.begin(), indices.end());
    if (software_) {
        splitForSoftwareRaster(vertices_, indices_, static_cast<int>(texture.pixelSize().width),
                               static_cast<int>(texture.pixelSize().height));
        if (indices_.empty()) {
            return;
        }
    }
    SDL_Texture* handle = handleOf(texture);
    SDL_SetTextureAlphaMod(handle, 255);
    // Sprites set their own mode before each draw, so a shared picture needs no restoring.
    SDL_SetTextureBlendMode(handle,
                            blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(&renderer_, handle, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void SdlRenderer::fillView(Color4B color) {
    drawHeldCopies();
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&renderer_, color.r, color.g, color.b, color.a);
    if (bars_.empty()) {
        SDL_RenderFillRect(&renderer_, &viewArea_);
        return;
    }
    // The backdrop in the bars fades with the view.
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_RenderFillRect(&renderer_, nullptr);
    SDL_RenderSetClipRect(&renderer_, &viewArea_);
}

void SdlRenderer::endFrame() {
    drawHeldCopies();
    SDL_RenderSetClipRect(&renderer_, nullptr);
}

}  // namespace engine::sdl

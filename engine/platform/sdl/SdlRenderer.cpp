#include "engine/platform/sdl/SdlRenderer.h"

#include <cmath>
#include <numbers>

#include "engine/platform/sdl/Letterbox.h"
#include "engine/platform/sdl/SdlTexture.h"
#include "engine/platform/sdl/SoftwareTriangles.h"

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

    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
    SDL_RenderClear(&renderer_);
    // Clipping guards the bars of a letterbox; a view filling the output has none, and every
    // draw would pay for the scissor test for nothing.
    const bool fillsOutput = viewArea_.x <= 0 && viewArea_.y <= 0 &&
                             viewArea_.x + viewArea_.w >= outputWidth &&
                             viewArea_.y + viewArea_.h >= outputHeight;
    if (!fillsOutput) {
        SDL_RenderSetClipRect(&renderer_, &viewArea_);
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
        SDL_RenderCopyF(&renderer_, handle, nullptr, &target);
        return;
    }
    const double degrees = std::atan2(u.y, u.x) * kRadiansToDegrees;
    if (software_ && !mirrored &&
        static_cast<const SdlTexture&>(texture).rotated().draw(renderer_, *handle, target, degrees,
                                                               opacity)) {
        return;
    }
    SDL_RenderCopyExF(&renderer_, handle, nullptr, &target, degrees, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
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
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(&renderer_, &viewArea_);
}

void SdlRenderer::endFrame() {
    SDL_RenderSetClipRect(&renderer_, nullptr);
}

}  // namespace engine::sdl

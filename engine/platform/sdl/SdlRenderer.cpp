/*
 * Draws a frame through an SDL renderer, letterboxed, with the backdrop continued into the bars.
 * beginFrame() must come first, as it sets the scale, origin, view area and bars that later draws
 * rely on. Draws normally go out at once, but on a software renderer an upright picture far larger
 * than the output is held back, and from then on later draws queue behind it in held_ to keep
 * their order. An opaque picture covering the view can then discard what was queued beneath it.
 * endFrame() replays the queue, so queued textures must live until then.
 */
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
    // Blending is skipped just for an opaque texture at full opacity; at 254 even an opaque one
    // must blend.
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

// software_ switches on the holding of huge copies, the separate drawing of rotated sprites and
// the splitting of triangles. If the query fails, it stays false and SDL's ordinary calls are
// used.
SdlRenderer::SdlRenderer(SDL_Renderer& renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void SdlRenderer::beginFrame(const FrameGeometry& geometry) {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(&renderer_, &outputWidth, &outputHeight);
    const Size output{static_cast<float>(outputWidth), static_cast<float>(outputHeight)};
    // An empty view frame is replaced by the output's own size, so the letterbox is not asked to
    // fit a frame without width or height.
    const bool hasView = geometry.frame.width > 0 && geometry.frame.height > 0;
    const Letterbox letterbox(hasView ? geometry.frame : output, output);
    const Rect area = letterbox.area();
    // Output pixels per design unit: a geometry scale of 2 in a letterbox scaled by 1.5 gives 3.
    pixelsPerUnit_ = geometry.scale * letterbox.scale();
    originX_ = area.origin.x;
    // The origin is the view's bottom left corner, because design y grows upwards and output y
    // downwards.
    originY_ = area.origin.y + area.size.height;
    // Every pixel the view touches is the view's, and the backdrop covers them all
    // (drawBackdrop): the bars begin where both end.
    const int viewLeft = static_cast<int>(std::floor(area.minX()));
    const int viewTop = static_cast<int>(std::floor(area.minY()));
    // The size comes from the two rounded edges, not from the rounded size. An area from 10.6 to
    // 20.2 gives left 10 and width 11, whereas rounding its width of 9.6 up to 10 would miss pixel
    // 20.
    viewArea_ = {viewLeft, viewTop, static_cast<int>(std::ceil(area.maxX())) - viewLeft,
                 static_cast<int>(std::ceil(area.maxY())) - viewTop};

    outputWidth_ = outputWidth;
    outputHeight_ = outputHeight;
    const int viewRight = viewArea_.x + viewArea_.w;
    const int viewBottom = viewArea_.y + viewArea_.h;
    // The top and bottom bars span the full width and the side bars just the view's height, so no
    // corner belongs to two bars. With an output of 1000x600 and a view of 800x600 at x 100, the
    // first two have no height and are dropped, leaving two side bars 100 wide.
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

    // Draws left over from a frame that did not reach endFrame() are dropped, not replayed with
    // this frame's geometry.
    held_.clear();
    heldVertices_.clear();
    heldIndices_.clear();
    // Without bars no clip is set below, so an earlier one has to be lifted here.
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
    if (bars_.empty()) {
        drawTexture(texture, toDesign, opacity);
        return;
    }
    // The bars are continued first and the view's copy follows. If draws are already held, the
    // bars must queue behind them; otherwise they are drawn at once, even when the copy below
    // turns out to be the first draw held.
    if (held_.empty()) {
        drawIntoBars(texture, toDesign, opacity);
    } else {
        held_.emplace_back(HeldBars{{&texture, toDesign, opacity}});
    }
    drawTexture(texture, outToWholePixels(texture.size(), toDesign), opacity);
}

// The smallest whole-pixel rectangle around an upright picture: edges at 10.3 and 20.1 give left
// 10 and width 11. The corner at the full height is the top one in the output. A mirrored or empty
// picture can give a width or height that is not positive, which the callers test for.
SDL_FRect SdlRenderer::wholePixelsAround(Size size, const AffineTransform& toDesign) const {
    const SDL_FPoint bottomLeft = toOutput(toDesign.apply({0, 0}));
    const SDL_FPoint topRight = toOutput(toDesign.apply({size.width, size.height}));
    const float left = std::floor(bottomLeft.x);
    const float top = std::floor(topRight.y);
    return {left, top, std::ceil(topRight.x) - left, std::ceil(bottomLeft.y) - top};
}

AffineTransform SdlRenderer::outToWholePixels(Size size, const AffineTransform& toDesign) const {
    const SDL_FRect around = wholePixelsAround(size, toDesign);
    // The negated comparisons also turn away NaN. Turned, sheared or empty pictures keep their
    // transform.
    if (toDesign.b != 0 || toDesign.c != 0 || !(around.w > 0) || !(around.h > 0) ||
        size.width <= 0 || size.height <= 0) {
        return toDesign;
    }
    // SDL truncates a target's place and size: a little past the whole pixels keeps rounding
    // errors from taking the last row or column away.
    const float left = around.x + 0.25f;
    // For whole pixels starting at 10 and 11 wide, left is 10.25 and right 21.5. The place
    // truncates to 10 and the width of 11.25 to 11.
    const float right = around.x + around.w + 0.5f;
    const float top = around.y + 0.25f;
    const float bottom = around.y + around.h + 0.5f;
    AffineTransform placed = toDesign;
    // These four lines undo toOutput() for the wanted edges. The vertical offset is taken from the
    // bottom edge because the picture's design origin is its bottom left corner; b and c are
    // already zero.
    placed.tx = (left - originX_) / pixelsPerUnit_;
    placed.a = (right - left) / pixelsPerUnit_ / size.width;
    placed.ty = (originY_ - bottom) / pixelsPerUnit_;
    placed.d = (bottom - top) / pixelsPerUnit_ / size.height;
    return placed;
}

void SdlRenderer::drawIntoBars(const Texture& texture, const AffineTransform& toDesign,
                               std::uint8_t opacity) {
    // In whole pixels, as the view's copy is drawn (drawBackdrop), so that no row or column
    // between the two is left black.
    const SDL_FRect picture = wholePixelsAround(texture.size(), toDesign);
    // Only an upright picture has edges that line up with the bars.
    const bool upright = toDesign.b == 0 && toDesign.c == 0;
    if (!upright || !(picture.w > 0) || !(picture.h > 0)) {
        return;
    }
    SDL_Texture* handle = handleOf(texture);
    // Blended: the mirrored rows fade out.
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(handle, opacity);
    // The whole continuation is drawn again for each bar, and the clip keeps just that bar's
    // share.
    for (const SDL_Rect& bar : bars_) {
        SDL_RenderSetClipRect(&renderer_, &bar);
        continueIntoBar(static_cast<const SdlTexture&>(texture), picture, opacity);
    }
    // Later draws count on the view's clip being in place. This method is reached only when there
    // are bars, so that clip was in use before.
    SDL_RenderSetClipRect(&renderer_, &viewArea_);
}

// Lays whole copies beside the picture, then stretches an edge row over the space above and below,
// then puts the fading mirrored slices on top. The order matters, as the slices fade into the
// stretched row beneath them. The caller must have set the texture's blend mode and opacity, and
// the clip.
void SdlRenderer::continueIntoBar(const SdlTexture& pictureTexture, const SDL_FRect& picture,
                                  std::uint8_t opacity) {
    SDL_Texture* texture = pictureTexture.handle();
    const Size pixels = pictureTexture.pixelSize();
    const float outputWidth = static_cast<float>(outputWidth_);
    const float outputHeight = static_cast<float>(outputHeight_);
    const int width = static_cast<int>(pixels.width);
    const int height = static_cast<int>(pixels.height);
    // The edge rows softened; without them (no texture to be had), the edge rows themselves.
    const EdgeRows& edgeRows = pictureTexture.edgeRows();
    SDL_Texture* softened = edgeRows.texture(renderer_);
    SDL_Texture* rowsTexture = softened ? softened : texture;
    const SDL_Rect topRow = softened ? edgeRows.top() : SDL_Rect{0, 0, width, 1};
    const SDL_Rect bottomRow = softened ? edgeRows.bottom() : SDL_Rect{0, height - 1, width, 1};
    if (softened) {
        SDL_SetTextureAlphaMod(softened, opacity);
    }
    const float pictureBottom = picture.y + picture.h;
    // A picture of 1000 texel rows drawn 500 pixels high gives 2.
    const float texelsPerPixel = pixels.height / picture.h;
    // The rows nearest an edge, mirrored across it in slices that fade out; `towards` is -1 for
    // the top edge, 1 for the bottom one.
    const auto mirrorPast = [&](float left, float room, int towards, SDL_RendererFlip flip) {
        // A picture drawn 1000 pixels high gets a band of 40 and slices of 5. With just 16 pixels
        // of room the band shrinks to that and the slices to 2.
        const float band = std::min(room, kMirrorShare * picture.h);
        const float slice = band / kMirrorSlices;
        // The copy's own horizontal flip is kept, so the mirrored columns line up with the copy
        // they touch.
        const auto mirrored = static_cast<SDL_RendererFlip>(flip | SDL_FLIP_VERTICAL);
        for (int i = 0; i < kMirrorSlices; ++i) {
            const float fromEdge = static_cast<float>(i) * slice;
            const float t = (static_cast<float>(i) + 0.5f) / kMirrorSlices;
            // t is the slice's middle as a share of the band. The first three slices (0.0625 to
            // 0.3125) are solid, the fourth at 0.4375 gets about 0.87 and the last at 0.9375 about
            // 0.1.
            const float alpha = t <= kMirrorSolidShare ? 1 : (1 - t) / (1 - kMirrorSolidShare);
            const int near = static_cast<int>(std::lround(fromEdge * texelsPerPixel));
            // At least one row is taken. In a much enlarged picture both ends can round to the
            // same row, and an empty source rectangle would draw nothing.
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
        // The texture is used again for the next copy beside the picture, and for the edge rows
        // when there are no softened ones, so the slices' fading has to be undone.
        SDL_SetTextureAlphaMod(texture, opacity);
    };
    // Copies side by side, every other one mirrored, from the output's left edge to its right.
    const int first = static_cast<int>(std::floor(-picture.x / picture.w));
    // With the picture at x 200, 600 wide, in an output of 1000, first is -1 and last is 1, giving
    // copies at -400, 200 and 800.
    const int last = static_cast<int>(std::floor((outputWidth - picture.x) / picture.w));
    for (int copy = first; copy <= last; ++copy) {
        const float left = picture.x + static_cast<float>(copy) * picture.w;
        // Comparing with zero also works left of the picture, where the remainder of an odd copy
        // is -1.
        const SDL_RendererFlip flip = copy % 2 != 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
        const SDL_FRect beside{left, picture.y, picture.w, picture.h};
        const SDL_FRect above{left, 0, picture.w, picture.y};
        const SDL_FRect below{left, pictureBottom, picture.w, outputHeight - pictureBottom};
        // Copy 0 is the picture itself, which drawBackdrop() draws into the view. Its strips above
        // and below are still needed here.
        if (copy != 0) {
            SDL_RenderCopyExF(&renderer_, texture, nullptr, &beside, 0, nullptr, flip);
        }
        if (above.h > 0) {
            SDL_RenderCopyExF(&renderer_, rowsTexture, &topRow, &above, 0, nullptr, flip);
            mirrorPast(left, above.h, -1, flip);
        }
        if (below.h > 0) {
            SDL_RenderCopyExF(&renderer_, rowsTexture, &bottomRow, &below, 0, nullptr, flip);
            mirrorPast(left, below.h, 1, flip);
        }
    }
}

// Sorts a transform by the simplest way to draw it: nothing, a plain copy, a turned and perhaps
// flipped copy, or free geometry when the sides are not at right angles.
SdlRenderer::Placement SdlRenderer::placementOf(Size size, const AffineTransform& toDesign) const {
    // Output pixels per texel along the texture's rows (u) and down its columns (t).
    const Vec2 u{pixelsPerUnit_ * toDesign.a, -pixelsPerUnit_ * toDesign.b};
    const Vec2 t{-pixelsPerUnit_ * toDesign.c, pixelsPerUnit_ * toDesign.d};
    const float uLength2 = u.x * u.x + u.y * u.y;
    const float tLength2 = t.x * t.x + t.y * t.y;
    if (uLength2 == 0 || tLength2 == 0) {
        return {Placement::Kind::Nothing};
    }
    const float dot = u.x * t.x + u.y * t.y;
    // Compares the squared cosine of the angle between the sides with the tolerance, without a
    // square root or a division. Sides within about 0.06 degrees of a right angle still count as
    // square.
    if (dot * dot > kAxisTolerance * uLength2 * tLength2) {
        return {Placement::Kind::Sheared};
    }
    // SDL turns a copy about its target's centre, so the unturned rectangle is placed around the
    // centre's final position.
    const SDL_FPoint centre = toOutput(toDesign.apply({size.width / 2, size.height / 2}));
    const float width = std::sqrt(uLength2) * size.width;
    const float height = std::sqrt(tLength2) * size.height;
    const SDL_FRect target{centre.x - width / 2, centre.y - height / 2, width, height};
    const bool mirrored = u.x * t.y - u.y * t.x < 0;
    // The test on u.x matters: a half turn also has no vertical part in u, but must not count as
    // upright.
    if (!mirrored && u.x > 0 && u.y * u.y <= kAxisTolerance * uLength2) {
        return {Placement::Kind::Upright, target};
    }
    // A mirrored picture is described as a vertical flip followed by a turn to u's direction. One
    // mirrored left to right thus becomes a vertical flip plus half a turn.
    return {Placement::Kind::Turned, target, std::atan2(u.y, u.x) * kRadiansToDegrees, mirrored};
}

void SdlRenderer::drawTexture(const Texture& texture, const AffineTransform& toDesign,
                              std::uint8_t opacity) {
    const Placement placement = placementOf(texture.size(), toDesign);
    // Just upright pictures can be held as a cut-out copy, since that stores two rectangles and no
    // angle. A true result means the picture is dealt with, even if none of it shows.
    if (placement.kind == Placement::Kind::Upright &&
        holdIfFarLarger(texture, opacity, placement.target)) {
        return;
    }
    if (held_.empty()) {
        drawPlaced(texture, toDesign, placement, opacity);
    } else {
        held_.emplace_back(HeldSprite{&texture, toDesign, opacity});
    }
}

void SdlRenderer::drawPlaced(const Texture& texture, const AffineTransform& toDesign,
                             const Placement& placement, std::uint8_t opacity) {
    SDL_Texture* handle = prepareSprite(texture, opacity);
    switch (placement.kind) {
        case Placement::Kind::Nothing:
            return;
        case Placement::Kind::Sheared:
            drawSheared(handle, texture.size(), toDesign, opacity);
            return;
        case Placement::Kind::Upright:
            SDL_SetTextureAlphaMod(handle, opacity);
            SDL_RenderCopyF(&renderer_, handle, nullptr, &placement.target);
            return;
        case Placement::Kind::Turned:
            SDL_SetTextureAlphaMod(handle, opacity);
            // The texture's own rotated drawing is tried first on a software renderer. It takes no
            // flip, so mirrored pictures skip it, and when it returns false SDL draws the picture.
            if (software_ && !placement.mirrored &&
                static_cast<const SdlTexture&>(texture).rotated().draw(
                    renderer_, *handle, placement.target, placement.degrees, opacity)) {
                return;
            }
            SDL_RenderCopyExF(&renderer_, handle, nullptr, &placement.target, placement.degrees,
                              nullptr, placement.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            return;
    }
}

bool SdlRenderer::holdIfFarLarger(const Texture& texture, std::uint8_t opacity,
                                  const SDL_FRect& target) {
    const SDL_Rect output{0, 0, outputWidth_, outputHeight_};
    if (!software_ || !isDrawnFarLargerThanOutput(texture.pixelSize(), target, output)) {
        return false;
    }
    // Whether a picture is far larger is judged against the whole output, but it is cut to what
    // can show: the view alone when there are bars.
    const SDL_Rect visible = bars_.empty() ? output : viewArea_;
    const auto part = visiblePartOf(texture.pixelSize(), target, visible);
    if (!part) {
        return true;  // nothing of it shows
    }
    const bool opaque = opacity == 255 && static_cast<const SdlTexture&>(texture).opaque();
    // An opaque picture over the whole visible area hides what was queued before it, so those
    // draws need not be made. Queued draws that reach into the bars stay, as this picture does not
    // cover them there.
    if (opaque && isWhollyCovered(visible, part->target)) {
        std::erase_if(held_, [this](const HeldDraw& draw) { return staysInView(draw); });
    }
    held_.emplace_back(FarLargerCopy{handleOf(texture),
                                     opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, opacity,
                                     part->texels, part->target});
    return true;
}

bool SdlRenderer::staysInView(const HeldDraw& draw) const {
    // Without bars the view is the whole output; with them, the bars are drawn past the view's
    // clip and the fade covers them too.
    return bars_.empty() ||
           !(std::holds_alternative<HeldBars>(draw) || std::holds_alternative<HeldFill>(draw));
}

// Replays through the methods that draw immediately. The public ones would see a non-empty held_
// and append to it while this loop walks it.
void SdlRenderer::drawHeld() {
    for (const HeldDraw& draw : held_) {
        if (const auto* copy = std::get_if<FarLargerCopy>(&draw)) {
            // Blend mode and opacity belong to the texture, which other draws may have changed
            // since this copy was queued, so both are set again just before it.
            SDL_SetTextureBlendMode(copy->texture, copy->blend);
            SDL_SetTextureAlphaMod(copy->texture, copy->opacity);
            SDL_RenderCopyF(&renderer_, copy->texture, &copy->texels, &copy->target);
        } else if (const auto* bars = std::get_if<HeldBars>(&draw)) {
            drawIntoBars(*bars->texture, bars->toDesign, bars->opacity);
        } else if (const auto* sprite = std::get_if<HeldSprite>(&draw)) {
            drawPlaced(*sprite->texture, sprite->toDesign,
                       placementOf(sprite->texture->size(), sprite->toDesign), sprite->opacity);
        } else if (const auto* batch = std::get_if<HeldTriangles>(&draw)) {
            drawTrianglesNow(
                *batch->texture,
                std::span(heldVertices_).subspan(batch->firstVertex, batch->vertexCount),
                std::span(heldIndices_).subspan(batch->firstIndex, batch->indexCount),
                batch->blend);
        } else if (const auto* fill = std::get_if<HeldFill>(&draw)) {
            fillViewNow(fill->color);
        }
    }
    held_.clear();
    heldVertices_.clear();
    heldIndices_.clear();
}

// Draws the picture as two triangles sharing a diagonal, as an SDL copy cannot shear. The bottom
// corners get texture row coordinate 1, because texture rows run downwards. Opacity travels in the
// vertex colours.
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
    if (held_.empty()) {
        drawTrianglesNow(texture, vertices, indices, blend);
        return;
    }
    // The batch's start is the size of the shared arrays before it is appended. Indices stay
    // relative to their own batch: if an earlier one left 4 vertices, this one starts at 4 and its
    // index 0 means vertex 4. The data is copied, so the caller's arrays need not last until
    // endFrame().
    held_.emplace_back(HeldTriangles{&texture, heldVertices_.size(), vertices.size(),
                                     heldIndices_.size(), indices.size(), blend});
    heldVertices_.insert(heldVertices_.end(), vertices.begin(), vertices.end());
    heldIndices_.insert(heldIndices_.end(), indices.begin(), indices.end());
}

void SdlRenderer::drawTrianglesNow(const Texture& texture, std::span<const ColoredVertex> vertices,
                                   std::span<const int> indices, BlendMode blend) {
    // vertices_ and indices_ are scratch space kept between calls, so their memory is reused. They
    // are also copies that the split below can alter without touching the caller's data.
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
        // The split can leave no triangles, and then there is nothing to draw. The counts passed
        // to SDL are read after it for the same reason.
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
    if (held_.empty()) {
        fillViewNow(color);
    } else {
        held_.emplace_back(HeldFill{color});
    }
}

// The colour's alpha sets how much of the frame still shows through: at 128 about half. With bars
// the clip is lifted to reach the whole output, then put back so that later draws stay inside the
// view.
void SdlRenderer::fillViewNow(Color4B color) {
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

// The held draws must go out before the clip is lifted, since they rely on it to stay out of the
// bars.
void SdlRenderer::endFrame() {
    drawHeld();
    SDL_RenderSetClipRect(&renderer_, nullptr);
}

}  // namespace engine::sdl

/*
 * Draws a picture turned by an angle: it samples the picture on the processor into a streaming
 * texture and copies that, upright, to the renderer. The first draw() reads the source texture
 * back into memory, and later calls use those pixels, so one object must stay with one source. The
 * sampled result is kept as well while target, angle and visible area stay the same, which leaves
 * one copy per frame for a picture at rest. Opacity is applied in that copy and needs no new
 * sampling.
 */
#include "engine/platform/sdl/RotatedPicture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {
namespace {

// Positions in the picture are fixed-point numbers with 16 fraction bits: 2.5 is stored as 163840.
constexpr int kFractionBits = 16;
constexpr double kOne = 1 << kFractionBits;
#if defined(__SSE2__)

// The four pixels from `top` and `top + stride` mixed with 8-bit weights, down then across,
// four channels at once.
Uint32 bilinear(const Uint32* top, int stride, Uint32 weightU, Uint32 weightV) {
    const __m128i zero = _mm_setzero_si128();
    const auto pair = [&](const Uint32* left) {
        // Loads two neighbouring pixels and widens their bytes to 16 bits, which gives the
        // products room.
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(left)), zero);
    };
    const __m128i down = _mm_set1_epi16(static_cast<short>(weightV));
    const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - weightV));
    // The two weights add up to 256, so a sum is at most 255 * 256 = 65280 and fits an unsigned
    // 16-bit lane. The shift must be the logical one, since such a sum would look negative as a
    // signed number.
    const __m128i column = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(pair(top), keep), _mm_mullo_epi16(pair(top + stride), down)),
        8);
    const auto right = static_cast<short>(weightU);
    const auto left = static_cast<short>(256 - weightU);
    // The arguments run from the highest lane down, so the left weight lands on the low four
    // lanes, where the left pixel is.
    const __m128i weighted =
        _mm_mullo_epi16(column, _mm_set_epi16(right, right, right, right, left, left, left, left));
    // Moving the upper half down adds the right pixel to the left one. Only the low four lanes
    // then hold the result, and the 32-bit extraction below drops the others.
    const __m128i sum = _mm_srli_epi16(_mm_add_epi16(weighted, _mm_srli_si128(weighted, 8)), 8);
    return static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
}

#else

// Picks every other byte, so that each has an empty byte above it for its product.
constexpr Uint32 kEvenBytes = 0x00FF00FF;

// Mixes two ARGB pixels byte by byte, `weight` (0…256) of the second; two channels per step.
Uint32 mix(Uint32 first, Uint32 second, Uint32 weight) {
    const Uint32 keep = 256 - weight;
    // For one channel, 200 mixed with 100 at weight 64 gives (200 * 192 + 100 * 64) >> 8 = 175.
    const Uint32 evens = ((first & kEvenBytes) * keep + (second & kEvenBytes) * weight) >> 8;
    // These bytes were shifted down before the multiplication, so the high byte of each product
    // already lies in its final place and needs no shift back.
    const Uint32 odds = ((first >> 8 & kEvenBytes) * keep + (second >> 8 & kEvenBytes) * weight);
    return (evens & kEvenBytes) | (odds & ~kEvenBytes);
}

Uint32 bilinear(const Uint32* top, int stride, Uint32 weightU, Uint32 weightV) {
    // Down first and then across, cutting off fractions after each step, as the SSE2 version does,
    // so both give the same pixel.
    return mix(mix(top[0], top[stride], weightV), mix(top[1], top[stride + 1], weightV), weightU);
}

#endif

// The output pixels that the turned target covers, within the visible part of the output.
SDL_Rect coveredArea(SDL_Renderer& renderer, const SDL_FRect& target, double radians) {
    const double cosine = std::abs(std::cos(radians));
    const double sine = std::abs(std::sin(radians));
    // Half the upright box around the turned rectangle: 100x50 turned by 90 degrees spans 50
    // across and 100 down.
    const double halfWidth = (cosine * target.w + sine * target.h) / 2;
    const double halfHeight = (sine * target.w + cosine * target.h) / 2;
    const double centreX = target.x + target.w / 2.0;
    const double centreY = target.y + target.h / 2.0;
    // One pixel more all round: the bilinear edge fades out over it.
    const SDL_Rect bounds{static_cast<int>(std::floor(centreX - halfWidth)) - 1,
                          static_cast<int>(std::floor(centreY - halfHeight)) - 1,
                          static_cast<int>(std::ceil(2 * halfWidth)) + 3,
                          static_cast<int>(std::ceil(2 * halfHeight)) + 3};
    SDL_Rect visible{0, 0, 0, 0};
    SDL_GetRendererOutputSize(&renderer, &visible.w, &visible.h);
    // Leaving out what the clip hides keeps those pixels from being sampled at all.
    if (SDL_RenderIsClipEnabled(&renderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(&renderer, &clip);
        SDL_IntersectRect(&visible, &clip, &visible);
    }
    SDL_Rect area{0, 0, 0, 0};
    // Without an overlap the width or height comes out as zero or less, which draw() tests for.
    SDL_IntersectRect(&bounds, &visible, &area);
    return area;
}

}  // namespace

bool RotatedPicture::Placement::operator==(const Placement& other) const {
    const SDL_FRect& t = other.target;
    const SDL_Rect& a = other.area;
    // The match is exact, floats included, because even a slight turn or shift changes the sampled
    // pixels.
    return target.x == t.x && target.y == t.y && target.w == t.w && target.h == t.h &&
           degrees == other.degrees && area.x == a.x && area.y == a.y && area.w == a.w &&
           area.h == a.h;
}

bool RotatedPicture::draw(SDL_Renderer& renderer, SDL_Texture& source, const SDL_FRect& target,
                          double degrees, std::uint8_t opacity) {
    // A failed read is remembered, so the costly readback is not tried again on every frame.
    if (unreadable_) {
        return false;
    }
    if (pixels_.empty() && !readSource(renderer, source)) {
        unreadable_ = true;
        // The failed read may already have sized the buffer, so it is emptied.
        pixels_.clear();
        return false;
    }
    // SDL's software renderer puts every picture on whole pixels, truncating its target; so does
    // this, so that a turned picture sits where SDL would put it.
    const SDL_FRect snapped{std::trunc(target.x), std::trunc(target.y), std::trunc(target.w),
                            std::trunc(target.h)};
    const double radians = degrees * std::numbers::pi / 180;
    const Placement placement{snapped, degrees, coveredArea(renderer, snapped, radians)};
    if (placement.area.w <= 0 || placement.area.h <= 0) {
        return true;  // nothing of it is visible
    }
    if (!canvasHolds_ || !(placement == drawn_)) {
        // This may replace the canvas and reset canvasHolds_, so it comes before the lock.
        if (!reserveCanvas(renderer, placement.area.w, placement.area.h)) {
            return false;
        }
        void* pixels = nullptr;
        int pitch = 0;
        // The canvas can be larger than the area; only its top left corner is written here and
        // copied below.
        const SDL_Rect region{0, 0, placement.area.w, placement.area.h};
        if (SDL_LockTexture(canvas_.get(), &region, &pixels, &pitch) != 0) {
            return false;
        }
        resample(placement, static_cast<Uint32*>(pixels), pitch);
        SDL_UnlockTexture(canvas_.get());
        drawn_ = placement;
        canvasHolds_ = true;
    }
    SDL_SetTextureAlphaMod(canvas_.get(), opacity);
    const SDL_Rect region{0, 0, placement.area.w, placement.area.h};
    return SDL_RenderCopy(&renderer, canvas_.get(), &region, &placement.area) == 0;
}

bool RotatedPicture::readSource(SDL_Renderer& renderer, SDL_Texture& source) {
    int width = 0;
    int height = 0;
    if (SDL_QueryTexture(&source, nullptr, nullptr, &width, &height) != 0 || width <= 0 ||
        height <= 0) {
        return false;
    }
    // A static texture cannot be locked: copy it into a target texture and read that back.
    TextureHandle copy(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, width, height));
    if (!copy) {
        return false;
    }
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 alpha = 255;
    SDL_GetTextureBlendMode(&source, &blend);
    SDL_GetTextureAlphaMod(&source, &alpha);
    // The copy must take the stored pixels as they are, alpha included, so blending and the
    // texture's own opacity are switched off for it.
    SDL_SetTextureBlendMode(&source, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(&source, 255);
    SDL_Texture* previousTarget = SDL_GetRenderTarget(&renderer);
    width_ = width;
    height_ = height;
    // A clear border of one pixel lets the edges fade out and gives each tap its neighbours: a 3x2
    // picture is stored as 5x4, with its first pixel at index 6.
    const int stride = width + 2;
    pixels_.assign(static_cast<std::size_t>(stride) * (height + 2), 0);
    const bool read = SDL_SetRenderTarget(&renderer, copy.get()) == 0 &&
                      SDL_RenderCopy(&renderer, &source, nullptr, nullptr) == 0 &&
                      SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           pixels_.data() + stride + 1, stride * 4) == 0;
    // Put back whether or not the read worked, as the renderer and the source belong to the
    // caller.
    SDL_SetRenderTarget(&renderer, previousTarget);
    SDL_SetTextureBlendMode(&source, blend);
    SDL_SetTextureAlphaMod(&source, alpha);
    return read;
}

bool RotatedPicture::reserveCanvas(SDL_Renderer& renderer, int width, int height) {
    // The pointer is tested too, because the sizes stay raised after a texture could not be made.
    if (canvas_ && width <= canvasWidth_ && height <= canvasHeight_) {
        return true;
    }
    // A new texture holds nothing of the old drawing, so the next draw must sample again.
    canvasHolds_ = false;
    // Each side only grows: after 300x100 and 100x300 the canvas is 300x300, so a spinning picture
    // soon needs no new one.
    canvasWidth_ = std::max(width, canvasWidth_);
    canvasHeight_ = std::max(height, canvasHeight_);
    canvas_.reset(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, canvasWidth_, canvasHeight_));
    if (!canvas_) {
        return false;
    }
    SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_BLEND);
    return true;
}

void RotatedPicture::resample(const Placement& placement, Uint32* pixels, int pitch) const {
    const double radians = placement.degrees * std::numbers::pi / 180;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    // Picture pixels per output pixel, across and down the picture.
    const double across = width_ / static_cast<double>(placement.target.w);
    const double down = height_ / static_cast<double>(placement.target.h);
    const double centreX = placement.target.x + placement.target.w / 2.0;
    const double centreY = placement.target.y + placement.target.h / 2.0;
    // The turn is undone here, from output to picture, and one pixel to the right is a constant
    // step, so the inner loop only adds. Unturned at half width, stepU is 131072, two picture
    // pixels, and stepV is 0.
    const auto stepU = static_cast<Sint32>(std::lround(cosine * across * kOne));
    const auto stepV = static_cast<Sint32>(std::lround(-sine * down * kOne));
    const int stride = width_ + 2;
    const auto lastU = static_cast<unsigned>(width_);
    const auto lastV = static_cast<unsigned>(height_);
    const Uint32* const source = pixels_.data();
    for (int row = 0; row < placement.area.h; ++row) {
        Uint32* __restrict out =
            reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(pixels) + row * pitch);
        // The half makes this the pixel's centre. An unturned picture at its own size then gets u
        // = 1 at its leftmost pixel, just behind the border, with no fraction.
        const double dx = placement.area.x + 0.5 - centreX;
        const double dy = placement.area.y + row + 0.5 - centreY;
        // Where the first pixel's centre falls in the bordered picture, less half a pixel: the
        // whole part is the top-left tap, the fraction its weights.
        const double u = (cosine * dx + sine * dy) * across + width_ / 2.0 + 0.5;
        const double v = (-sine * dx + cosine * dy) * down + height_ / 2.0 + 0.5;
        // Each row starts again from the exact position, so the rounding of the steps cannot build
        // up from row to row; within a row of 2000 pixels it stays below a sixtieth of a picture
        // pixel.
        auto fixedU = static_cast<Sint32>(std::lround(u * kOne));
        auto fixedV = static_cast<Sint32>(std::lround(v * kOne));
        for (int column = 0; column < placement.area.w; ++column) {
            // The shift rounds down for negative positions too, so one just outside the border
            // gives -1 and is rejected instead of becoming 0.
            const Sint32 tapU = fixedU >> kFractionBits;
            const Sint32 tapV = fixedV >> kFractionBits;
            // Written outside the picture as well, since a locked texture need not hold its old
            // pixels or clear ones.
            out[column] = 0;
            // The casts turn negative taps into huge numbers, so one comparison checks both ends.
            // The last tap allowed is width_, whose right neighbour is the border column at width_
            // + 1.
            if (static_cast<unsigned>(tapU) <= lastU && static_cast<unsigned>(tapV) <= lastV) {
                const Uint32* top = source + tapV * stride + tapU;
                // Much of a logo is clear around its shapes: nothing to mix there.
                if ((top[0] | top[1] | top[stride] | top[stride + 1]) != 0) {
                    // The weights are the top 8 bits of the fraction: 0.75 is 49152, which gives
                    // 192 of 256.
                    out[column] = bilinear(top, stride, static_cast<Uint32>(fixedU >> 8 & 0xFF),
                                           static_cast<Uint32>(fixedV >> 8 & 0xFF));
                }
            }
            fixedU += stepU;
            fixedV += stepV;
        }
    }
}

}  // namespace engine::sdl

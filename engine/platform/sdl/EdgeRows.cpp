/*
 * Builds a tiny four-row picture from the first and last rows of a surface and turns it into a
 * texture on demand. The constructor averages the rows and keeps the result in memory, so the
 * surface is not needed afterwards. texture() uploads those pixels on its first call and returns
 * the same texture, or the same null, from then on.
 */
#include "engine/platform/sdl/EdgeRows.h"

#include <algorithm>
#include <array>

namespace engine::sdl {
namespace {

// About a twelfth of the picture's width to a column: the soft continuation it gives.
constexpr int kColumns = 12;

// Row `y` of a 32-bit surface averaged into `columns` columns, as RGBA32 pixels.
std::vector<Uint32> averagedRow(const SDL_Surface& picture, int y, int columns) {
    // The pitch counts bytes, so the row is found on a byte pointer before it is read as pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) +
                                                      y * picture.pitch);
    std::vector<Uint32> averaged;
    averaged.reserve(static_cast<std::size_t>(columns));
    for (int column = 0; column < columns; ++column) {
        // Neighbouring columns share a bound, so none overlap or leave a gap: 100 pixels in 12
        // columns split at 0, 8, 16, 25 and so on.
        const int from = column * picture.w / columns;
        const int to = std::max(from + 1, (column + 1) * picture.w / columns);
        std::array<Uint32, 4> sum{};
        for (int x = from; x < to; ++x) {
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(row[x], picture.format, &r, &g, &b, &a);
            sum[0] += r;
            sum[1] += g;
            sum[2] += b;
            sum[3] += a;
        }
        const auto count = static_cast<Uint32>(to - from);
        // Half the count is added to round to the nearest: a sum of 15 over 8 pixels gives 19 / 8
        // = 2, not 1.
        const auto mean = [&](int channel) { return (sum[channel] + count / 2) / count; };
        // RGBA32 is bytes R, G, B, A in memory whatever the machine's byte order.
        std::array<Uint8, 4> bytes{static_cast<Uint8>(mean(0)), static_cast<Uint8>(mean(1)),
                                   static_cast<Uint8>(mean(2)), static_cast<Uint8>(mean(3))};
        Uint32 pixel = 0;
        SDL_memcpy(&pixel, bytes.data(), sizeof pixel);
        averaged.push_back(pixel);
    }
    return averaged;
}

}  // namespace

EdgeRows::EdgeRows(const SDL_Surface& picture) : columns_(std::clamp(picture.w, 1, kColumns)) {
    // Such a picture gets clear rows, so that pixels_ still has the size texture() uploads.
    if (picture.w <= 0 || picture.h <= 0 || picture.format->BytesPerPixel != 4) {
        pixels_.assign(static_cast<std::size_t>(columns_ * kRows), 0);
        return;
    }
    const std::vector<Uint32> top = averagedRow(picture, 0, columns_);
    const std::vector<Uint32> bottom = averagedRow(picture, picture.h - 1, columns_);
    for (const std::vector<Uint32>* row : {&top, &top, &bottom, &bottom}) {
        pixels_.insert(pixels_.end(), row->begin(), row->end());
    }
}

SDL_Texture* EdgeRows::texture(SDL_Renderer& renderer) const {
    if (!tried_) {
        tried_ = true;
        texture_.reset(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STATIC, columns_, kRows));
        if (texture_ && SDL_UpdateTexture(texture_.get(), nullptr, pixels_.data(),
                                          columns_ * static_cast<int>(sizeof(Uint32))) != 0) {
            // A texture without its pixels would show undefined contents, so it is dropped and the
            // caller gets null.
            texture_.reset();
        }
        if (texture_) {
            SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
        }
    }
    return texture_.get();
}

}  // namespace engine::sdl

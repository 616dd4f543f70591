/*
 * Shrinks a surface by a whole factor, averaging blocks of pixels byte by byte. Surfaces whose
 * bytes are not whole channels are first converted to RGBA32; others are averaged in their own
 * format. The result has the format of the surface it was averaged from, so each byte keeps its
 * channel.
 */
#include "engine/platform/sdl/SurfaceReduction.h"

#include <algorithm>
#include <array>

#include "engine/platform/PictureReduction.h"

namespace engine::sdl {
namespace {

// Averages every byte of each block: right for any channel order without a palette.
void averageBlocks(const SDL_Surface& from, SDL_Surface& to, int reduction) {
    const int bytesPerPixel = from.format->BytesPerPixel;
    std::array<unsigned, 4> sums{};  // SDL pixels have at most four bytes
    for (int y = 0; y < to.h; ++y) {
        const int top = y * reduction;
        const int bottom = std::min(top + reduction, from.h);
        auto* out = static_cast<Uint8*>(to.pixels) + y * to.pitch;
        for (int x = 0; x < to.w; ++x) {
            const int left = x * reduction;
            // Blocks at the right and bottom edges may be partial: 5 columns reduced by 2 make 3,
            // the last averaging column 4 alone. The count below therefore comes from the clipped
            // bounds; rounding the size up keeps it above zero.
            const int right = std::min(left + reduction, from.w);
            sums.fill(0u);
            for (int row = top; row < bottom; ++row) {
                const auto* in = static_cast<const Uint8*>(from.pixels) + row * from.pitch;
                for (int column = left; column < right; ++column) {
                    for (int b = 0; b < bytesPerPixel; ++b) {
                        sums[static_cast<std::size_t>(b)] += in[column * bytesPerPixel + b];
                    }
                }
            }
            const auto count = static_cast<unsigned>((bottom - top) * (right - left));
            for (int b = 0; b < bytesPerPixel; ++b) {
                out[x * bytesPerPixel + b] =
                    static_cast<Uint8>(sums[static_cast<std::size_t>(b)] / count);
            }
        }
    }
}

}  // namespace

SurfaceHandle reducedSurface(SDL_Surface& surface, int reduction) {
    SurfaceHandle plain;
    SDL_Surface* from = &surface;
    // A transparent colour is made alpha first, or the means would forget it.
    if (from->format->palette || from->format->BytesPerPixel < 3 || SDL_HasColorKey(from)) {
        // Palette indices, or channels packed into 16 bits, would average to unrelated colours.
        // The copy belongs to `plain`, which must outlive the averaging.
        plain.reset(SDL_ConvertSurfaceFormat(from, SDL_PIXELFORMAT_RGBA32, 0));
        if (!plain) {
            return nullptr;
        }
        from = plain.get();
    }
    const Size size =
        reducedPictureSize({static_cast<float>(from->w), static_cast<float>(from->h)}, reduction);
    SurfaceHandle reduced(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(size.width), static_cast<int>(size.height), from->format->BitsPerPixel,
        from->format->format));
    // An RLE-encoded surface has readable pixels only while locked.
    if (!reduced || SDL_LockSurface(from) != 0) {
        return nullptr;
    }
    averageBlocks(*from, *reduced, reduction);
    SDL_UnlockSurface(from);
    return reduced;
}

}  // namespace engine::sdl

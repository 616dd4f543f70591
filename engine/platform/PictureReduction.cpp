/*
 * Picks how far a picture is shrunk by trying 1, 2, 4, 8 and 16 until the rounded-up size fits.
 */
#include "engine/platform/PictureReduction.h"

#include <algorithm>

namespace engine {
namespace {

std::uint64_t pixelCount(Size size) {
    return static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height);
}

}  // namespace

Size reducedPictureSize(Size pixels, int reduction) {
    const auto side = [reduction](float length) {
        const auto whole = static_cast<std::uint64_t>(length);
        // Rounding up keeps a side from reaching zero: 5 halved is 3, and 1 stays 1.
        return static_cast<float>((whole + static_cast<std::uint64_t>(reduction) - 1) /
                                  static_cast<std::uint64_t>(reduction));
    };
    return {side(pixels.width), side(pixels.height)};
}

int pictureReductionFor(Size pixels, std::uint64_t roomPixels) {
    // With unlimited room, 4096 × 4096 is still held to 1024 × 1024, so the answer is 4.
    const std::uint64_t allowed = pixelCount(pixels) > kLargestPlainPicturePixels
                                      ? std::min(roomPixels, kReducedPicturePixels)
                                      : roomPixels;
    for (int reduction = 1; reduction <= kMaxPictureReduction; reduction *= 2) {
        if (pixelCount(reducedPictureSize(pixels, reduction)) <= allowed) {
            return reduction;
        }
    }
    return 0;
}

}  // namespace engine

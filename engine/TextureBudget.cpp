/*
 * Turns the bytes held into the pixels still free, at four bytes a pixel.
 */
#include "engine/TextureBudget.h"

#include "engine/platform/PictureReduction.h"

namespace engine {

std::uint64_t TextureBudget::bytesOf(const Texture& texture) {
    const Size pixels = texture.pixelSize();
    return static_cast<std::uint64_t>(pixels.width) * static_cast<std::uint64_t>(pixels.height) *
           kBytesPerPixel;
}

std::uint64_t TextureBudget::roomPixels() const {
    // Holding more than the budget gives 0; the unsigned subtraction would otherwise wrap to a
    // huge room.
    return held_ >= bytes_ ? 0 : (bytes_ - held_) / kBytesPerPixel;
}

bool TextureBudget::isTight() const {
    return roomPixels() < kLargestPlainPicturePixels;
}

}  // namespace engine

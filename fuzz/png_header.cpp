// Every picture the headless backend loads goes through the PNG header reader, from a file or
// from bytes embedded in a particle file. A size it reports must be a usable texture size.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/platform/headless/PngHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pictureSize =
        engine::headless::readPngSize(std::span<const std::uint8_t>(data, size));
    if (pictureSize && (!(pictureSize->width >= 1) || !(pictureSize->height >= 1) ||
                        pictureSize->width > 65536 || pictureSize->height > 65536)) {
        __builtin_trap();
    }
    return 0;
}

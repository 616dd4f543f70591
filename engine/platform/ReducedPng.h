#pragma once

#include <cstdint>
#include <span>

#include "engine/Geometry.h"
#include "engine/platform/PngCheck.h"

namespace engine {

// Where a reduced picture goes: `size` pixels, four bytes each (red, green, blue, alpha), in rows
// `pitch` bytes apart.
struct PixelRows {
    std::uint8_t* pixels = nullptr;
    std::size_t pitch = 0;
    Size size;
};

// Checks `bytes` and, in the same inflate, decodes them `reduction` (a power of two up to
// kMaxPictureReduction) times smaller on each side into `into`, which must have the size
// reducedPictureSize gives for the size the picture's first bytes state (statedPngSize); when it
// does not, nothing is written. Each pixel is the mean of the block it stands for, each channel
// rounded down. The rows are folded in as they come, so the whole picture is never held (an
// interlaced one holds sums of the smaller size). Samples of 16 bits keep their high byte, and
// the transparency chunk is honoured for every colour type. On a verdict that refuses the
// picture, what `into` holds means nothing.
PngVerdict decodeReducedPng(std::span<const std::uint8_t> bytes, int reduction,
                            const PixelRows& into);

}  // namespace engine

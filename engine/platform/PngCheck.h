#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

struct PngVerdict {
    std::optional<Size> size;  // the picture's pixel size when it can be used
    std::string problem;       // why not, otherwise
};

// Whether `bytes` are a PNG that every backend can decode whole: the signature, a valid header
// of at most kMaxPictureSide on each side (checked before anything is inflated), every chunk
// complete with a matching CRC, the chunks in their order, and image data that inflates to
// exactly the rows the header promises, each with a known filter. The headless backend gives
// this verdict instead of decoding; the window's backend asks it before decoding, so both load
// and refuse the same pictures.
PngVerdict checkPng(std::span<const std::uint8_t> bytes);

// The bytes at the start of a PNG that state its size: the signature and the header chunk's
// length, type, width and height.
inline constexpr std::size_t kPngSizeBytes = 24;

// The pixel size that the start of a PNG states, unchecked beyond it (a picture is still checked
// whole before it is decoded): how large a picture will be, told early and cheaply. None when
// the bytes do not start like a PNG or state an empty or too large side.
std::optional<Size> statedPngSize(std::span<const std::uint8_t> firstBytes);
// The same from the first bytes of a regular file.
std::optional<Size> statedPngSizeOf(const std::string& path);

struct CheckedPngFile {
    std::vector<std::uint8_t> bytes;  // the whole file, when its verdict is good
    PngVerdict verdict;
};

// Reads a picture file (a regular file of at most kMaxPictureFileBytes, never a pipe or a
// device) and gives its verdict.
CheckedPngFile readCheckedPng(const std::string& path);

}  // namespace engine

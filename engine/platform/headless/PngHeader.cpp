/*
 * Measures a PNG from its first 24 bytes, without decoding a pixel. The file version reads just
 * those bytes and hands them to the span version, which checks signature and header chunk before
 * it reads the sides.
 */
#include "engine/platform/headless/PngHeader.h"

#include <array>
#include <fstream>

namespace engine::headless {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kHeaderBytes = 24;  // signature, chunk length, "IHDR", width, height
constexpr std::uint32_t kMaxSide = 1u << 16;

std::uint32_t bigEndian(std::span<const std::uint8_t> b) {
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
           std::uint32_t{b[3]};
}

}  // namespace

std::optional<Size> readPngSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        return std::nullopt;
    }
    // An IHDR chunk comes first and holds 13 data bytes, which puts the width at byte 16 and the
    // height at byte 20.
    if (bigEndian(bytes.subspan(8, 4)) != 13 || bytes[12] != 'I' || bytes[13] != 'H' ||
        bytes[14] != 'D' || bytes[15] != 'R') {
        return std::nullopt;
    }
    const std::uint32_t width = bigEndian(bytes.subspan(16, 4));
    const std::uint32_t height = bigEndian(bytes.subspan(20, 4));
    // Sides from 1 to 65536 pass; a float holds each of them exactly.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        return std::nullopt;
    }
    return Size{static_cast<float>(width), static_cast<float>(height)};
}

std::optional<Size> readPngFileSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<std::uint8_t, kHeaderBytes> header{};
    // A file shorter than the header fails here, like one that did not open.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return std::nullopt;
    }
    return readPngSize(header);
}

}  // namespace engine::headless

/*
 * Unpacks a picture stored as text inside a particle file, in a fixed chain: base64 to gzip bytes,
 * gzip to raw bytes, then a check that those bytes begin like a PNG. A step that fails logs its
 * own message and ends the chain with an empty vector, so the caller sees one kind of failure and
 * the log tells which step it was.
 */
#include "engine/particles/EmbeddedTexture.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/Log.h"
#include "engine/particles/Base64.h"
#include "engine/particles/Gzip.h"

namespace engine::particles {
namespace {

// A particle picture is a few kilobytes; this only stops a hostile stream from eating memory.
constexpr std::size_t kMaxPngBytes = 16u << 20;

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool startsWithPngSignature(const std::vector<std::uint8_t>& bytes) {
    // The size test must come first, since std::equal would read past the end of a shorter vector.
    return bytes.size() >= kPngSignature.size() &&
           std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin());
}

}  // namespace

std::vector<std::uint8_t> decodeEmbeddedTexture(std::string_view base64Text,
                                                std::string_view fileNameForLog) {
    // Empty text counts as blank too, because nothing is found in it.
    if (isBlank(base64Text)) {
        return {};
    }
    const std::string file(fileNameForLog);
    const std::optional<std::vector<std::uint8_t>> compressed = decodeBase64(base64Text);
    if (!compressed) {
        engine::log("particles: %s: textureImageData is not valid base64, picture ignored",
                    file.c_str());
        return {};
    }
    std::optional<std::vector<std::uint8_t>> png = inflateGzip(*compressed, kMaxPngBytes);
    if (!png) {
        engine::log("particles: %s: textureImageData is not valid gzip data, picture ignored",
                    file.c_str());
        return {};
    }
    if (!startsWithPngSignature(*png)) {
        engine::log("particles: %s: textureImageData is not a PNG picture, picture ignored",
                    file.c_str());
        return {};
    }
    return std::move(*png);
}

}  // namespace engine::particles

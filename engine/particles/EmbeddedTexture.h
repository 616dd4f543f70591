#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::particles {

// Turns textureImageData (base64 of a gzip-compressed PNG) into PNG bytes. Blank text gives no
// bytes silently; text that does not decode to a PNG gives no bytes and one log line.
std::vector<std::uint8_t> decodeEmbeddedTexture(std::string_view base64Text,
                                                std::string_view fileNameForLog);

}  // namespace engine::particles

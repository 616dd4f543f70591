#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::particles {

// Decodes padded standard base64. Whitespace is skipped because XML text may be wrapped; any
// other character outside the alphabet, a missing or misplaced '=', or non-zero padding bits
// give nullopt.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

}  // namespace engine::particles

#pragma once

#include <cstdint>

namespace engine {

// The largest picture any backend accepts, checked from the header before anything is decoded:
// the largest the game draws is a 2x background (1536 × 2048), and a decoded 4096 × 4096
// picture already takes 64 MiB.
inline constexpr std::uint32_t kMaxPictureSide = 4096;
// A PNG of that size stored without any compression is about 64 MiB.
inline constexpr std::uintmax_t kMaxPictureFileBytes = 80u << 20;

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

// Effects are decoded whole into memory before they play; the game's are under two seconds.
// Ten seconds of CD-quality sound is 1.7 MiB decoded.
inline constexpr double kMaxEffectSeconds = 10.0;
// Ten seconds of MP3 at its highest bit rate, with room for tags.
inline constexpr std::uintmax_t kMaxEffectFileBytes = 1u << 20;
// Music is streamed, so its length does not matter; its file is read once to check it.
inline constexpr std::uintmax_t kMaxMusicFileBytes = 64u << 20;

}  // namespace engine

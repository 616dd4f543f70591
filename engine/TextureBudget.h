#pragma once

#include <cstdint>

#include "engine/platform/Texture.h"

namespace engine {

// The decoded pictures held at once. The whole 2x pack decoded is 87 MB, so the game's own
// pictures always fit; with one 4096 × 4096 picture being decoded beside it (about 110 MB for a
// moment) and the rest of the game, a run stays under 300 MB whatever the pack holds.
inline constexpr std::uint64_t kHeldPicturesBytes = 128u << 20;

// Counts what the texture cache holds against its budget.
class TextureBudget {
  public:
    explicit TextureBudget(std::uint64_t bytes = kHeldPicturesBytes) : bytes_(bytes) {}

    std::uint64_t bytes() const { return bytes_; }
    std::uint64_t held() const { return held_; }
    // Every backend keeps four bytes a pixel.
    static std::uint64_t bytesOf(const Texture& texture);
    void add(const Texture& texture) { held_ += bytesOf(texture); }
    void remove(const Texture& texture) { held_ -= bytesOf(texture); }
    void clear() { held_ = 0; }
    // Pixels held outside the cache for a picture it will take (decoded ahead of its screen).
    void reserve(std::uint64_t pixels) { held_ += pixels * kBytesPerPixel; }
    void release(std::uint64_t pixels) { held_ -= pixels * kBytesPerPixel; }
    // Pixels the next picture may have.
    std::uint64_t roomPixels() const;
    // Less room than a picture the game draws: time to let go of pictures nobody draws.
    bool isTight() const;

  private:
    static constexpr std::uint64_t kBytesPerPixel = 4;

    std::uint64_t bytes_;
    std::uint64_t held_ = 0;
};

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine::particles {

// PCG32 (XSH-RR output): eight bytes of state, a few instructions per draw, and the same
// sequence for a seed on every platform, which keeps effects reproducible in tests.
class FastRandom {
  public:
    explicit FastRandom(std::uint32_t seed) {
        nextUint32();
        state_ += seed;
        nextUint32();
    }

    std::uint32_t nextUint32() {
        const std::uint64_t previous = state_;
        state_ = previous * kMultiplier + kIncrement;
        const auto shuffled = static_cast<std::uint32_t>(((previous >> 18u) ^ previous) >> 27u);
        const auto rotation = static_cast<std::uint32_t>(previous >> 59u);
        return (shuffled >> rotation) | (shuffled << ((32u - rotation) & 31u));
    }

    // Uniform in [0, 1): the top 24 bits fill a float's mantissa exactly.
    float nextUnit() { return static_cast<float>(nextUint32() >> 8) * 0x1.0p-24f; }

    // Uniform in [-1, 1).
    float nextSigned() { return nextUnit() * 2.0f - 1.0f; }

  private:
    static constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
    static constexpr std::uint64_t kIncrement = 1442695040888963407ull;

    std::uint64_t state_ = 0;
};

}  // namespace engine::particles

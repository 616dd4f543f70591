#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

// The C library's arc4random(), with an optional queue of fixed values that are handed out
// first, so a test or the driver can reproduce a board.
class Random {
  public:
    std::uint32_t arc4random();
    void preload(const std::vector<std::uint32_t>& values);
    std::size_t preloadedLeft() const { return preloaded_.size(); }
    // Seeds for effects (particles) that must not draw from the game's random values: a fixed
    // sequence, so runs repeat exactly.
    std::uint32_t nextEffectSeed();

  private:
    std::deque<std::uint32_t> preloaded_;
    std::uint64_t effectSeedState_ = 0;
};

}  // namespace engine

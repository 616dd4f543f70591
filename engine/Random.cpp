#include "engine/Random.h"

#include <stdlib.h>

namespace engine {

std::uint32_t Random::arc4random() {
    if (!preloaded_.empty()) {
        const std::uint32_t value = preloaded_.front();
        preloaded_.pop_front();
        return value;
    }
    return ::arc4random();
}

void Random::preload(const std::vector<std::uint32_t>& values) {
    preloaded_.insert(preloaded_.end(), values.begin(), values.end());
}

std::uint32_t Random::nextEffectSeed() {
    // splitmix64 step
    std::uint64_t z = (effectSeedState_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<std::uint32_t>(z ^ (z >> 31));
}

}  // namespace engine

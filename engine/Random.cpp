/*
 * Draws random values from a preloaded queue until it is empty, then from the system. Effect seeds
 * step a separate state, so drawing them never uses up a preloaded value.
 */
#include "engine/Random.h"

#include <stdlib.h>
#ifdef __EMSCRIPTEN__
#include <unistd.h>

#include "engine/Log.h"
#endif

namespace engine {

std::uint32_t Random::arc4random() {
    if (!preloaded_.empty()) {
        const std::uint32_t value = preloaded_.front();
        preloaded_.pop_front();
        return value;
    }
#ifdef __EMSCRIPTEN__
    // The browser's C library has no arc4random; getentropy draws on the browser's crypto source.
    std::uint32_t value = 0;
    if (getentropy(&value, sizeof value) != 0) {
        log("random: no entropy source, drawing 0");
    }
    return value;
#else
    // The leading :: picks the C library's function; without it this member would call itself.
    return ::arc4random();
#endif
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

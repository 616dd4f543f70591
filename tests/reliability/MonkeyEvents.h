#pragma once

#include <cstdint>

#include "desktop/Script.h"
#include "engine/Scene.h"

namespace reliability {

// A seeded stream of what small hands do to a tablet: taps on pictures and buttons (mostly
// inside some sprite's box, so that play moves on), taps anywhere including off the screen,
// loose downs, moves and lifts, cancelled touches, the back key and other keys, the focus keys
// (`key left|right|up|down|enter`), trips to the background with now and then a touch while
// there, and waits of every length. The same seed and the same game give the same stream.
class MonkeyEvents {
  public:
    explicit MonkeyEvents(std::uint64_t seed);

    // The next step for the game as it stands; in the background mostly waits and the way back.
    driver::ScriptStep next(const engine::Scene* running, bool inBackground);

  private:
    std::uint64_t nextBits();
    // Uniform in [0, n).
    std::uint64_t below(std::uint64_t n);
    float between(float low, float high);
    engine::Vec2 anywhere();
    engine::Vec2 onSomeSprite(const engine::Scene* running);
    // In a level: the partner of the card that is up, else any card.
    std::optional<engine::Vec2> onCard(const engine::Scene* running);
    driver::WaitFrames someWait();

    std::uint64_t state_;
};

}  // namespace reliability

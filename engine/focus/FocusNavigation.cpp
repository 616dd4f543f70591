/*
 * Makes one pass over the candidate centres, skips those not far enough along the arrow and keeps
 * the lowest score. It holds no state and knows nothing of sprites; the caller maps the returned
 * index back to its own list.
 */
#include "engine/focus/FocusNavigation.h"

#include <cmath>

namespace engine {
namespace {

// Centres closer than this along the arrow count as beside, not beyond.
constexpr float kMinimumStep = 1.0f;
constexpr float kAcrossPenalty = 2.0f;

}  // namespace

std::optional<std::size_t> nearestInDirection(Vec2 from, FocusDirection direction,
                                              std::span<const Vec2> candidates) {
    std::optional<std::size_t> best;
    float bestScore = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Vec2 offset = candidates[i] - from;
        const bool horizontal =
            direction == FocusDirection::Left || direction == FocusDirection::Right;
        const float forward = direction == FocusDirection::Right  ? offset.x
                              : direction == FocusDirection::Left ? -offset.x
                              : direction == FocusDirection::Up   ? offset.y
                                                                  : -offset.y;
        // The negated form also skips a NaN distance.
        if (!(forward >= kMinimumStep)) {
            continue;
        }
        const float across = std::fabs(horizontal ? offset.y : offset.x);
        // Going right from (0, 0), a centre at (100, 0) scores 100 and one at (60, 30) scores 60 +
        // 2 * 30 = 120, so the farther one in the same row wins.
        const float score = forward + kAcrossPenalty * across;
        if (!best || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace engine

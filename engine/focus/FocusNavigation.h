#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "engine/Geometry.h"

namespace engine {

enum class FocusDirection { Left, Right, Up, Down };

// Where an arrow moves the focus from `from` (design units, y up): among the candidate centres
// that lie on that side, the one with the least distance along the arrow plus twice the distance
// across it, so the focus keeps to its row or column when it can. Returns the candidate's index,
// or nothing when no candidate lies that way; on a tie the earlier candidate wins.
std::optional<std::size_t> nearestInDirection(Vec2 from, FocusDirection direction,
                                              std::span<const Vec2> candidates);

}  // namespace engine

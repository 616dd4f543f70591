#pragma once

#include <cstdint>
#include <limits>

#include "engine/Geometry.h"

namespace engine {

// Every backend makes a picture smaller the same way, so that they all log and lay out alike.

// A picture with more pixels than this is larger than any the game draws (its largest, a 2x
// background, is 1536 × 2048) and comes from a pack not made for it.
inline constexpr std::uint64_t kLargestPlainPicturePixels = 2048u * 2048u;
// Such a picture is drawn at most this large: still sharp on a card, and thirty of them fit the
// texture budget.
inline constexpr std::uint64_t kReducedPicturePixels = 1024u * 1024u;
// A picture would be a blur beyond this; it is refused instead.
inline constexpr int kMaxPictureReduction = 16;
// Room for a picture of any size (it is still reduced when larger than any the game draws).
inline constexpr std::uint64_t kAnyPictureRoom = std::numeric_limits<std::uint64_t>::max();
// A loader's problem for a picture that does not fit.
inline constexpr char kNoRoomForPicture[] = "no room for it among the pictures held at once";

// How many times smaller on each side (a power of two) a picture of `pixels` is drawn when
// `roomPixels` are left in the texture budget: 1 when it fits as it is, 0 when it cannot fit.
int pictureReductionFor(Size pixels, std::uint64_t roomPixels);
// The size of a picture made `reduction` times smaller, each side rounded up.
Size reducedPictureSize(Size pixels, int reduction);

}  // namespace engine

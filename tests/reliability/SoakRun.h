#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace reliability {

// What the engine holds while the title screen rests, and the process's resident memory.
struct SoakFigures {
    long trip = 0;
    std::size_t nodes = 0;
    std::size_t textures = 0;
    std::size_t pendingCallbacks = 0;
    std::size_t listeners = 0;
    std::size_t actions = 0;
    long residentKiB = 0;
};

struct SoakReport {
    long trips = 0;
    long frames = 0;
    std::optional<SoakFigures> first;
    std::optional<SoakFigures> last;
    std::optional<std::string> failure;
};

// Round trips on the headless game: title → level select → each level, played to the end with
// a new picture category, board and box colouring each time (the sound switched off and on again in
// the first) → back to the level select screen → home to the title. afterTrip (may be empty) sees
// the figures taken on the title after each trip.
SoakReport runSoak(long trips, const std::function<void(const SoakFigures&)>& afterTrip = {});

// VmRSS of this process from /proc, in KiB; 0 where it cannot be read.
long residentKiB();

}  // namespace reliability

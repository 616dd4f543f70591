#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/reliability/GameInvariants.h"

namespace reliability {

struct MonkeyOptions {
    long events = 100000;
    std::uint64_t seed = 1;
    // Driver options besides --headless (an --assets folder, a frame size).
    std::vector<std::string> driverArguments;
    // When set, gets every step as a driver script line the moment it is issued, so that even
    // a crash leaves a script that replays up to it.
    std::ostream* script = nullptr;
    // When set, gets every random value the game draws, comma-separated, as it draws them: the
    // driver's --random list for the replay.
    std::ostream* randomValues = nullptr;
};

struct MonkeyFailure {
    long eventIndex;  // 0-based index of the step after which the rule was found broken
    std::string step;
    std::string broken;
};

struct MonkeyReport {
    long events = 0;
    long frames = 0;
    GameTally tally;
    std::optional<MonkeyFailure> failure;
    // The driver's dump of the game as the run left it.
    std::string finalState;
};

// Plays a seeded monkey against the headless game from its real start-up, checking the game's
// invariants after every step and every frame; stops at the first one broken.
MonkeyReport runMonkey(const MonkeyOptions& options);

}  // namespace reliability

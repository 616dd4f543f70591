/*
 * Plays the whole game over and over in one process and samples the engine's live counts after
 * each trip, so that growth shows up as a difference between samples. runSoak keeps one GamePlayer
 * for all trips; roundTrip drives it from the title through the levels and home, and figuresOf
 * reads the counts. Samples compare because each is taken at the same resting point. A failed step
 * ends the loop, and the player supplies the reason.
 */
#include "tests/reliability/SoakRun.h"

#include <fstream>
#include <sstream>

#include "engine/ActionManager.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "tests/reliability/GamePlayer.h"

namespace reliability {
namespace {

constexpr int kLevels = 3;
constexpr int kCategories = 5;
// Long enough on the title for its entry animation to end.
constexpr long kTitleRestFrames = 62;

SoakFigures figuresOf(GamePlayer& player, long trip) {
    engine::Engine& engine = player.game().engine();
    return {trip,
            engine.liveNodes(),
            engine.textures().size(),
            engine.scheduler().pendingCount(),
            engine.events().listenerCount(),
            engine.actions().totalCount(),
            residentKiB()};
}

bool roundTrip(GamePlayer& player, long trip) {
    if (!player.playFromTitle()) {
        return false;
    }
    for (int level = 0; level < kLevels; ++level) {
        // Trip 1 plays categories 1, 2 and 3, trip 5 plays 0, 1 and 2. With fewer levels than
        // categories none repeats within a trip, and in five trips each level meets all five.
        const int category = static_cast<int>((trip + level) % kCategories);
        // A board and a box colouring that change from trip to trip, the same in every run.
        player.game().engine().random().preload({static_cast<std::uint32_t>(trip + level),
                                                 static_cast<std::uint32_t>(3 * trip + level)});
        if (!player.openLevel(level, category)) {
            return false;
        }
        // Two toggles leave the sound setting as it was, so later levels and trips start alike.
        if (level == 0 && !(player.toggleSound() && player.toggleSound())) {
            return false;
        }
        if (!player.completeLevel()) {
            return false;
        }
    }
    // The rest comes before the caller takes its figures; otherwise actions of the entry animation
    // could still be counted.
    return player.goHome() && player.frames(kTitleRestFrames);
}

}  // namespace

long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // rfind with position 0 can match only at the start of the line, so this is a starts-with
        // test.
        if (line.rfind("VmRSS:", 0) == 0) {
            // Extraction skips the blanks after the six-character label and stops at the unit that
            // follows the number.
            std::istringstream fields(line.substr(6));
            long kib = 0;
            fields >> kib;
            return kib;
        }
    }
    return 0;
}

SoakReport runSoak(long trips, const std::function<void(const SoakFigures&)>& afterTrip) {
    SoakReport report;
    GamePlayer player({});
    for (long trip = 1; trip <= trips; ++trip) {
        if (!roundTrip(player, trip)) {
            break;
        }
        // Set only after a whole trip, so when trip 4 fails this stays 3 and the failure text
        // below, adding one, begins with "trip 4: ".
        report.trips = trip;
        report.last = figuresOf(player, trip);
        // Filled once and then kept; both samples stay empty when no trip completes.
        if (!report.first) {
            report.first = report.last;
        }
        if (afterTrip) {
            afterTrip(*report.last);
        }
    }
    report.frames = player.game().frameCount();
    if (player.failure()) {
        report.failure = "trip " + std::to_string(report.trips + 1) + ": " + *player.failure();
    }
    return report;
}

}  // namespace reliability

/*
 * Plays the monkey's steps against a headless game and has the invariants checked as it goes,
 * until the events run out or a rule breaks. Each round tops up the game's random values, asks for
 * a step that fits the running scene, writes it to the script and only then runs it. The steps and
 * the random values the game drew are recorded separately, and a replay needs both.
 */
#include "tests/reliability/MonkeyRun.h"

#include <deque>

#include "desktop/GameStartup.h"
#include "desktop/StateDump.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "tests/reliability/GameHarness.h"
#include "tests/reliability/MonkeyEvents.h"
#include "tests/reliability/ScriptText.h"

namespace reliability {
namespace {

// Values for the game's random source: the game takes them modulo 6 and modulo its box colour
// counts (5 and 8), all of which divide 120, so each board and colouring stays equally likely.
constexpr std::uint32_t kRandomRange = 120;
// A level's set-up draws two values; a step starts at most one level.
constexpr std::size_t kRandomReserve = 4;

// Keeps in queued_ a copy of the values the game still holds, oldest first. That works only while
// the feed is the game's sole source of preloaded values and the game draws them in order.
class RandomFeed {
  public:
    RandomFeed(std::uint64_t seed, std::ostream* record) : values_(seed), record_(record) {}

    // Keeps a few values queued in the game and records those it has drawn since the last call.
    void topUp(engine::Random& random) {
        // What the game no longer holds it has drawn. With 4 values queued and 2 left in the game,
        // the front two are recorded and dropped, and two new ones are added below.
        while (queued_.size() > random.preloadedLeft()) {
            if (record_) {
                *record_ << (written_++ ? "," : "") << queued_.front() << std::flush;
            }
            queued_.pop_front();
        }
        std::vector<std::uint32_t> more;
        while (queued_.size() + more.size() < kRandomReserve) {
            more.push_back(static_cast<std::uint32_t>(values_.nextValue() % kRandomRange));
        }
        queued_.insert(queued_.end(), more.begin(), more.end());
        random.preload(more);
    }

  private:
    struct Values {
        std::uint64_t state;
        std::uint64_t nextValue() {
            std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            return z ^ (z >> 31);
        }
    } values_;
    std::ostream* record_;
    std::deque<std::uint32_t> queued_;
    long written_ = 0;
};

}  // namespace

MonkeyReport runMonkey(const MonkeyOptions& options) {
    const driver::ParsedOptions parsed = headlessOptions(options.driverArguments);
    MonkeyReport report;
    // Bad options end the run before a game is made; the index -1 says that no step was to blame.
    if (!parsed.error.empty()) {
        report.failure = MonkeyFailure{-1, {}, "driver options: " + parsed.error};
        return report;
    }
    GameInvariants invariants(textureBoundFor(driver::assetsDirFor(parsed.options)));
    // Output may arrive while the game is still being constructed, when it cannot be asked
    // anything yet. Until the pointer is set, such output counts as foreground.
    const GameHarness* running = nullptr;
    GameHarness game(parsed.options, [&](std::string_view channel, std::string_view text) {
        invariants.onOutput(channel, text, running && running->inBackground());
    });
    running = &game;
    MonkeyEvents monkey(options.seed);
    // Both generators use the same mixing, so the seed is altered here; otherwise the game's
    // values would come from the same numbers as the monkey's choices.
    RandomFeed randomFeed(options.seed ^ 0x5eedull, options.randomValues);

    const auto fail = [&](long index, const driver::ScriptStep& step, std::string broken) {
        report.failure = MonkeyFailure{index, scriptLine(step), std::move(broken)};
        if (options.script) {
            *options.script << "# broken after step " << index << ": " << report.failure->broken
                            << "\ndump\n"
                            << std::flush;
        }
    };
    // Checks the state after start-up, before any step; a Dump stands in as the step for the
    // report.
    if (auto broken = invariants.afterInput(false)) {
        fail(-1, driver::Dump{}, *broken);
    }
    for (long index = 0; index < options.events && !report.failure; ++index) {
        randomFeed.topUp(game.engine().random());
        const driver::ScriptStep step =
            monkey.next(game.engine().director().runningScene(), game.inBackground());
        if (options.script) {
            *options.script << scriptLine(step) << '\n' << std::flush;
        }
        ++report.events;
        // The driver's own step code: a wait's frames run between the checks.
        long frameOfWait = 0;
        game.run(step, {[&] { invariants.beforeFrame(); },
                        [&] {
                            ++report.frames;
                            // Counted from 1, so a break in a wait's third frame is reported as
                            // "frame 3 of the wait".
                            ++frameOfWait;
                            if (auto broken = invariants.afterFrame(game.inBackground())) {
                                fail(index, step,
                                     *broken + " (frame " + std::to_string(frameOfWait) +
                                         " of the wait)");
                                return false;
                            }
                            return true;
                        }});
        // A wait has been checked after its frames already. A failure found there must not be
        // overwritten by a later one.
        if (!std::holds_alternative<driver::WaitFrames>(step) && !report.failure) {
            if (auto broken = invariants.afterInput(game.inBackground())) {
                fail(index, step, *broken);
            }
        }
    }
    // Records what the last step drew; without this call those values would be lacking from the
    // replay's list.
    randomFeed.topUp(game.engine().random());
    report.tally = invariants.tally();
    report.finalState = driver::dumpState(game.engine());
    return report;
}

}  // namespace reliability

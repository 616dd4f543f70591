/*
 * Runs long seeded storms of random input against the game and checks both that no rule broke and
 * that the run got around. The storms differ in length, seed and driver options, and a failing one
 * prints the command that repeats it. A second test feeds a recorded run back through the driver
 * and expects the same final state, then reads the script to see that it held the rarer kinds of
 * input.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/reliability/MonkeyRun.h"
#include "tests/support/GameRun.h"

namespace {

using reliability::MonkeyOptions;
using reliability::MonkeyReport;

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct Storm {
    const char* name;
    long events;
    std::uint64_t seed;
    std::vector<std::string> driverArguments;
};

class MonkeyStorm : public testing::TestWithParam<Storm> {};

TEST_P(MonkeyStorm, BreaksNoRuleAndGoesEverywhere) {
    const Storm& storm = GetParam();
    MonkeyOptions options;
    options.events = storm.events;
    options.seed = storm.seed;
    options.driverArguments = storm.driverArguments;
    const MonkeyReport report = reliability::runMonkey(options);
    // For TallNarrowScreen this gives "scripts/monkey.sh 20000 916 --frame-size 1080x2400".
    std::string replay =
        "scripts/monkey.sh " + std::to_string(storm.events) + " " + std::to_string(storm.seed);
    for (const std::string& argument : storm.driverArguments) {
        replay += " " + argument;
    }
    ASSERT_FALSE(report.failure) << "event " << report.failure->eventIndex << " ("
                                 << report.failure->step << "): " << report.failure->broken
                                 << "\nreplay: " << replay;
    EXPECT_EQ(report.events, options.events);
    const reliability::GameTally& tally = report.tally;
    // A monkey stuck on the title screen would break no rule either, so the storm must also show
    // that it reached each screen, completed pairs and levels, returned to the title and spent
    // frames in the background.
    for (const char* screen : {"HelloWorld", "Level_Screen", "Level_1", "Level_2", "Level_3"}) {
        EXPECT_TRUE(tally.screensSeen.contains(screen)) << screen << " never reached";
    }
    EXPECT_GT(tally.pairsCompleted, 0);
    EXPECT_GT(tally.levelsCompleted, 0);
    EXPECT_GT(tally.titleReturns, 0);
    EXPECT_GT(tally.framesInBackground, 0);
}

// Without any picture every sprite still stands at its place, with no size, and is still hit
// there; the game must play on just the same.
INSTANTIATE_TEST_SUITE_P(
    Storms, MonkeyStorm,
    testing::Values(Storm{"HundredThousandEvents", 100000, 20240601, {}},
                    Storm{"TallNarrowScreen", 20000, 916, {"--frame-size", "1080x2400"}},
                    Storm{"NoPicturesAtAll", 20000, 404, {"--assets", PP_TEST_EMPTY_DIR}}),
    [](const testing::TestParamInfo<Storm>& info) { return std::string(info.param.name); });

TEST(MonkeyReplay, TheScriptItWritesReplaysTheRunInTheDriver) {
    MonkeyOptions options;
    options.events = 5000;
    options.seed = 99;
    std::ostringstream script;
    std::ostringstream random;
    options.script = &script;
    options.randomValues = &random;
    const MonkeyReport report = reliability::runMonkey(options);
    ASSERT_FALSE(report.failure) << report.failure->broken;
    ASSERT_GT(report.tally.levelsEntered, 0) << "the replay should have boards to reproduce";

    // The script alone would not do: the boards depend on the random values, so those the game
    // drew are passed along. The added dump gives the state to compare.
    const auto replay =
        testing_support::GameRun::play(script.str() + "dump\n", {"--random", random.str()});
    ASSERT_EQ(replay.exitStatus(), 0) << replay.errors();
    // Compared as parsed JSON, so spacing and the order of keys do not matter.
    EXPECT_EQ(replay.lastDump(), nlohmann::json::parse(report.finalState));

    // It plays through the driver's own steps: every focus key, and touches while away.
    std::istringstream lines(script.str());
    std::set<std::string> focusKeys;
    long touchesInBackground = 0;
    bool away = false;
    for (std::string line; std::getline(lines, line);) {
        // Focus keys are written as words and other keys as numbers, so "key left" is kept and
        // "key 12" is not. The cast is needed because isdigit is undefined for negative char
        // values.
        if (line.starts_with("key ") && !std::isdigit(static_cast<unsigned char>(line[4]))) {
            focusKeys.insert(line);
        }
        if (line == "background" || line == "foreground") {
            // Follows the script's own lines: a touch counts when the last lifecycle line before
            // it was "background". A cancel is not counted.
            away = line == "background";
        } else if (away && (line.starts_with("tap ") || line.starts_with("down ") ||
                            line.starts_with("move ") || line.starts_with("up "))) {
            ++touchesInBackground;
        }
    }
    // The sets must be equal, so an unknown key word fails the test just as a focus key that never
    // came.
    EXPECT_EQ(focusKeys,
              (std::set<std::string>{"key down", "key enter", "key left", "key right", "key up"}));
    EXPECT_GT(touchesInBackground, 0);
}

}  // namespace

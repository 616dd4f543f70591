#include <gtest/gtest.h>

#include <sstream>

#include "tests/reliability/MonkeyRun.h"
#include "tests/support/GameRun.h"

namespace {

using reliability::MonkeyOptions;
using reliability::MonkeyReport;

TEST(MonkeyStorm, HundredThousandEventsBreakNoRuleAndGoEverywhere) {
    MonkeyOptions options;
    options.events = 100000;
    options.seed = 20240601;
    std::ostringstream script;
    std::ostringstream random;
    options.script = &script;
    options.randomValues = &random;
    const MonkeyReport report = reliability::runMonkey(options);
    ASSERT_FALSE(report.failure) << "seed " << options.seed << ", event "
                                 << report.failure->eventIndex << " (" << report.failure->step
                                 << "): " << report.failure->broken
                                 << "\nreplay: scripts/monkey.sh " << options.events << " "
                                 << options.seed;
    EXPECT_EQ(report.events, options.events);
    const reliability::GameTally& tally = report.tally;
    for (const char* screen : {"HelloWorld", "Level_Screen", "Level_1", "Level_2", "Level_3"}) {
        EXPECT_TRUE(tally.screensSeen.contains(screen)) << screen << " never reached";
    }
    EXPECT_GT(tally.pairsCompleted, 0);
    EXPECT_GT(tally.levelsCompleted, 0);
    EXPECT_GT(tally.titleReturns, 0);
    EXPECT_GT(tally.framesInBackground, 0);
}

TEST(MonkeyStorm, TheScriptItWritesReplaysTheRunInTheDriver) {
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

    const auto replay =
        testing_support::GameRun::play(script.str() + "dump\n", {"--random", random.str()});
    ASSERT_EQ(replay.exitStatus(), 0) << replay.errors();
    EXPECT_EQ(replay.lastDump(), nlohmann::json::parse(report.finalState));
}

}  // namespace

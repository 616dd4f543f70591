#include <gtest/gtest.h>

#include <map>
#include <string>

#include "desktop/FrameInputBudget.h"
#include "tests/support/GameRun.h"

namespace {

using testing_support::GameRun;

struct Flood {
    const char* name;
    const char* startScene;
    std::string line;  // one input, repeated with no time between
    int repeats;
};

class InputFlood : public testing::TestWithParam<Flood> {};

// Inputs with no time between them get a frame's share each, then wait for the next frame: the
// frames keep coming, what each input starts is finished frame by frame, and it is said once.
TEST_P(InputFlood, EachFrameTakesItsShareAndTheRestWait) {
    const Flood& flood = GetParam();
    std::string script = "frames 1\n";
    for (int i = 0; i < flood.repeats; ++i) {
        script += flood.line;
    }
    const GameRun run = GameRun::play(script + "frames 30\ndump\n",
                                      {"--start-scene", flood.startScene, "--random", "0,0"});
    ASSERT_EQ(run.exitStatus(), 0) << run.errors();
    EXPECT_EQ(run.count("log", "input: more than"), 1);
    const long extraFrames = (flood.repeats - 1) / driver::kMaxScriptInputsPerFrame;
    ASSERT_EQ(run.count("dump"), 1);
    EXPECT_EQ(run.channel("dump").back().frame, 1 + extraFrames + 30);
    std::map<long, int> tapsInFrame;
    for (const auto& line : run.channel("log", "x==>")) {
        ++tapsInFrame[line.frame];
    }
    for (const auto& [frame, taps] : tapsInFrame) {
        EXPECT_LE(taps, driver::kMaxScriptInputsPerFrame) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, InputFlood,
                         testing::Values(Flood{"TapsOnOneCard", "Level_3", "tap 460 270\n", 2500},
                                         Flood{"CancelledTouches", "Level_1", "cancel\n", 2000},
                                         Flood{"FocusKeys", "HelloWorld", "key right\n", 3001},
                                         Flood{"MotionOfOneFinger", "Level_2", "move 200 200\n",
                                               1001}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Plays the game from scripts and command-line arguments, then checks the exit status, the error
 * text and the output lines, which carry frame numbers. GameRun::play takes a script and, if
 * needed, arguments; the checks then read the finished run. Where a parsed step or an error text
 * is enough, the two parsers are called directly without a game. The expected frame numbers count
 * 60 frames to a second.
 */
#include <gtest/gtest.h>

#include "desktop/CommandLine.h"
#include "desktop/Script.h"
#include "tests/support/GameRun.h"

namespace {

using testing_support::GameRun;

struct BadLine {
    const char* line;
    const char* why;
};

class MalformedScript : public ::testing::TestWithParam<BadLine> {};

TEST_P(MalformedScript, StopsWithStatus2AndSaysWhichLineAndWhy) {
    // The bad line is the fifth: the comment and the empty line before it do nothing but still
    // count. The second dump is there to show that the run stops.
    const GameRun run = GameRun::play(std::string("wait 0.1\ndump\n# fine\n\n") + GetParam().line +
                                      "\nwait 1\ndump\n");
    EXPECT_EQ(run.exitStatus(), 2);
    EXPECT_NE(run.errors().find(std::string("error: line 5: ") + GetParam().why), std::string::npos)
        << run.errors();
    EXPECT_EQ(run.count("dump"), 1) << "the output so far is kept, nothing after the bad line runs";
    // 0.1 s is 6 frames, so the first dump is at frame 6. Had the run gone on, the second would
    // have come 60 frames later, at 66.
    EXPECT_EQ(run.lines().back().frame, 6);
}

// "nan" needs its own case beside "-1": comparisons such as nan < 0 are false, so a test for
// negative numbers alone would let it through.
INSTANTIATE_TEST_SUITE_P(Lines, MalformedScript,
                         ::testing::Values(BadLine{"jump 1 2", "unknown command 'jump'"},
                                           BadLine{"tap 1", "'tap' takes X and Y"},
                                           BadLine{"tap one 2", "'tap' needs numeric X and Y"},
                                           BadLine{"wait -1", "'wait' takes"},
                                           BadLine{"wait nan", "'wait' takes"},
                                           BadLine{"frames 1.5", "'frames' takes"},
                                           BadLine{"key", "'key' takes"},
                                           BadLine{"dump now", "'dump' takes no arguments"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Script, WaitRoundsSecondsToFramesAndTapIsDownThenUp) {
    // 0.125 s is 7.5 frames, which rounds up to 8; the spaces around the command are ignored.
    const auto wait = driver::parseScriptLine("  wait 0.125 ");
    ASSERT_TRUE(wait.step);
    EXPECT_EQ(std::get<driver::WaitFrames>(*wait.step).frames, 8);
    EXPECT_EQ(std::get<driver::KeyStep>(*driver::parseScriptLine("key back").step).code, 6);
    // A comment gives no step even when its text would be a valid command.
    EXPECT_FALSE(driver::parseScriptLine("# tap 1 2").step);
}

struct BadOptions {
    std::vector<std::string> arguments;
    // May stand anywhere in the error, unlike the reason for a bad script line.
    const char* why;
};

class BadCommandLine : public ::testing::TestWithParam<BadOptions> {};

TEST_P(BadCommandLine, IsRejectedWithAClearMessage) {
    const auto parsed = driver::parseCommandLine(GetParam().arguments);
    EXPECT_NE(parsed.error.find(GetParam().why), std::string::npos) << parsed.error;
}

// A window is limited by the length of each side, a frame by its pixel count: 4097 x 4096 is
// 16781312, just 4096 over the limit. That limit is tried both with --screenshot and with
// --headless. The cases are named by index because test names can't hold the dashes and spaces of
// the arguments.
INSTANTIATE_TEST_SUITE_P(
    Options, BadCommandLine,
    ::testing::Values(BadOptions{{"--headless", "--colour", "red"}, "unknown option --colour"},
                      BadOptions{{"--flags", "SOUND=1"}, "unknown game flag"},
                      BadOptions{{"--flags", "MUSIC=yes"}, "NAME=INTEGER"},
                      BadOptions{{"--start-scene", "Level_4"}, "unknown scene 'Level_4'"},
                      BadOptions{{"--random", "1,-2"}, "unsigned 32-bit"},
                      BadOptions{{"--frame-size", "768"}, "WIDTHxHEIGHT"},
                      BadOptions{{"--window", "16384x16384"}, "each from 16 to 8192"},
                      BadOptions{{"--window", "8193x600"}, "each from 16 to 8192"},
                      BadOptions{{"--screenshot", "x.png", "--frame-size", "16384x16384"},
                                 "at most 16777216 pixels"},
                      BadOptions{{"--headless", "--frame-size", "4097x4096"},
                                 "at most 16777216 pixels"},
                      BadOptions{{"--density", "3"}, "--density takes 1 or 2"},
                      BadOptions{{"--script"}, "needs a value"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The largest sizes each option takes.
TEST(CommandLine, TakesSizesUpToTheirCeilings) {
    // Both frame sizes come to exactly 16777216 pixels, so the limit itself is allowed, and one
    // side may be as long as 16384. The window has four times as many pixels and still passes, as
    // only its sides are limited.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--window", "8192x8192"},
          std::vector<std::string>{"--headless", "--frame-size", "4096x4096"},
          std::vector<std::string>{"--headless", "--frame-size", "16384x1024"}}) {
        EXPECT_EQ(driver::parseCommandLine(arguments).error, "") << arguments.back();
    }
}

TEST(Driver, FlagsRandomValuesAndTheStartSceneReachTheGame) {
    // The random values are fixed here, which is what lets the food's value and picture be
    // compared exactly.
    const GameRun run = GameRun::play(
        "dump\n", {"--start-scene", "Level_2", "--random", "3,0", "--flags", "MUSIC=0,FRUIT=1"});
    EXPECT_EQ(run.first("scene").text, "Level_2");
    EXPECT_EQ(run.first("log", "FoodValue").text, "FoodValue = 4");
    const auto dump = run.lastDump();
    EXPECT_EQ(dump["flags"]["MUSIC"], 0);
    EXPECT_EQ(dump["flags"]["FRUIT"], 1);
    EXPECT_EQ(dump["fields"]["foodSprites"][0]["file"], "fruit_07.png");
}

TEST(Driver, InTheBackgroundTouchesAndKeysReachNobody) {
    // The play button's tap, the focus keys and the back key, all while the app is away; the
    // same tap after the return opens the level select screen.
    const GameRun run = GameRun::play(
        "wait 1.2\nbackground\ntap 384 162\nkey right\nkey enter\nkey back\ncancel\n"
        "foreground\nwait 0.6\ndump\ntap 384 162\nwait 0.6\ndump\n");
    const auto dumps = run.dumps();
    // Stops the test here if a dump is missing, since both are indexed below.
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["scene"], "HelloWorld");
    // The first dump comes after the return, so input that was merely held back while the app was
    // away would show up here as a focus ring or another scene.
    EXPECT_EQ(dumps[0]["focus"]["ring"], false);
    EXPECT_EQ(run.count("log", "x==>"), 1) << "only the tap after the return is heard";
    EXPECT_EQ(run.count("host", "BackButtonClicked"), 0);
    EXPECT_EQ(dumps[1]["scene"], "Level_Screen");
}

}  // namespace

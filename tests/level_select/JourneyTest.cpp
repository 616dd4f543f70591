/*
 * Plays scripted taps and key presses through the game and checks the trace of the run. Each
 * script goes to GameRun::play, which returns a run whose channels hold scene changes, host calls
 * and audio, and whose dumps are snapshots taken at the script's dump commands. The tests compare
 * the order of scenes first, then the flags and fields inside the dumps. The random values are
 * passed in, so that the pictures and their positions are the same in every run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/levels/LevelScripts.h"
#include "tests/support/GameRun.h"

// Trips from the level select screen into a level and back.
namespace {

using level_tests::kLevel2;
using testing_support::GameRun;

std::vector<std::string> sceneNames(const GameRun& run) {
    std::vector<std::string> names;
    for (const auto& line : run.channel("scene")) {
        names.push_back(line.text);
    }
    return names;
}

// One way of leaving level 2: a script fragment, and a name that becomes part of the test's name
// and so may hold only letters, digits and underscores.
struct WayBack {
    const char* name;
    std::string leave;
};

class BackFromLevel2 : public ::testing::TestWithParam<WayBack> {};

TEST_P(BackFromLevel2, TheNextThumbnailTapOpensLevel1Again) {
    // The fragment is spliced in between entering the level and the dump. The tap at 384 324 is
    // the last step into Level_2, and the identical tap after the return opens Level_1 instead.
    const GameRun run = GameRun::play("tap 385 660\ntap 384 324\nwait 0.6\n" + GetParam().leave +
                                          "wait 0.5\ndump\ntap 384 324\nwait 0.5\n",
                                      {"--start-scene", "Level_Screen", "--random", "0,0,0,0"});
    EXPECT_EQ(sceneNames(run),
              (std::vector<std::string>{"Level_Screen", "Level_2", "Level_Screen", "Level_1"}));
    // The dump comes after the return and before the last tap, so it shows the level select screen
    // and not Level_1.
    const auto back = run.lastDump();
    EXPECT_EQ(back["flags"]["L1"], 1);
    EXPECT_EQ(back["flags"]["L2"], 1) << "kept, but level 1 is tested first";
    EXPECT_EQ(back["fields"]["levelTicks"][0]["visible"], true);
    EXPECT_EQ(back["fields"]["levelTicks"][1]["visible"], false);
}

INSTANTIATE_TEST_SUITE_P(Ways, BackFromLevel2,
                         ::testing::Values(WayBack{"BackKey", "key back\n"},
                                           WayBack{"NextButton",
                                                   level_tests::playEveryPair(kLevel2) +
                                                       level_tests::kUntilPanelRests +
                                                       level_tests::kTapNextButton}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Journey, TitleToAFruitGameOfLevel2AndBackToTheTitle) {
    const std::string script = std::string("wait 1.2\ntap 384 162\nwait 0.5\n") +  // title: play
                               "tap 385 660\ntap 698 324\nwait 0.5\ntap 384 324\nwait 0.5\n" +
                               "dump\n" + level_tests::playEveryPair(kLevel2) +
                               level_tests::kUntilPanelRests + level_tests::kTapNextButton +
                               "wait 0.5\ndump\nkey back\nwait 0.5\ndump\n";
    const GameRun run = GameRun::play(script, {"--random", "0,0"});
    EXPECT_EQ(sceneNames(run), (std::vector<std::string>{"HelloWorld", "Level_Screen", "Level_2",
                                                         "Level_Screen", "HelloWorld"}));
    const auto dumps = run.dumps();
    // The three dumps are taken inside the level, on the level select screen after it, and on the
    // title.
    ASSERT_EQ(dumps.size(), 3u);
    const auto& level = dumps[0];
    EXPECT_EQ(level["scene"], "Level_2");
    for (int k = 0; k < 12; ++k) {
        // The twelve sprites use pictures 7 to 12 twice: k = 0 and k = 6 both give fruit_07.png,
        // and k = 5 and k = 11 give fruit_12.png. The zero is added only below 10.
        const int picture = 7 + k % 6;
        EXPECT_EQ(
            level["fields"]["foodSprites"][k]["file"],
            std::string(picture < 10 ? "fruit_0" : "fruit_") + std::to_string(picture) + ".png");
    }
    // Six over the whole run, one for each pair among the twelve sprites.
    EXPECT_EQ(run.count("audio", "playEffect Complete.mp3"), 6);

    // Level select, the level-complete presentation, level select again.
    const auto ads = run.channel("host", "showInterstitial");
    ASSERT_EQ(ads.size(), 3u);
    const auto scenes = run.channel("scene");
    // An ad is requested exactly 30 frames before each switch to level select: a switch at frame
    // 100 means a request at frame 70. The middle ad belongs to the finished level and has to come
    // earlier than that.
    EXPECT_EQ(ads[0].frame + 30, scenes[1].frame);
    EXPECT_LT(ads[1].frame, scenes[3].frame - 30);
    EXPECT_EQ(ads[2].frame + 30, scenes[3].frame);

    const auto& selectAgain = dumps[1];
    EXPECT_EQ(selectAgain["scene"], "Level_Screen");
    EXPECT_EQ(selectAgain["flags"]["FRUIT"], 1);
    EXPECT_EQ(selectAgain["flags"]["VEGETABLE"], 1) << "both, until the next thumbnail tap";
    EXPECT_EQ(selectAgain["flags"]["L1"], 1);
    EXPECT_EQ(selectAgain["fields"]["categoryIndex"], 0);
    EXPECT_EQ(dumps[2]["scene"], "HelloWorld");
    // The back key pressed on level select leads to the title without telling the host, so the
    // count stays at zero.
    EXPECT_EQ(run.count("host", "BackButtonClicked"), 0)
        << "the back key left the level select screen";
}

}  // namespace
